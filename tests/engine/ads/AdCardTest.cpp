/*
 * Opens ad cards and drives them by their buttons, by direct calls and by stepping time, then
 * checks what the callbacks recorded. Each test passes a Seen to open, and the card's two
 * callbacks write into it. The button helpers look the card up afresh through AdCard::showing(),
 * because a card that has ended is gone. Together the tests hold the card to one reward at most,
 * one ending, and frozen game time while it is up.
 */
#include <gtest/gtest.h>

#include "engine/ads/AdCard.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "tests/support/EngineFixture.h"

namespace {

using hs::AdCard;

class AdCardTest : public hs::test::EngineFixture {
protected:
  // Counts instead of flags, so a callback that fires twice shows as 2. The outcome starts as
  // Failed, so a test that expects Failed must check ended as well.
  struct Seen {
    int earned = 0;
    int ended = 0;
    AdCard::Outcome outcome = AdCard::Outcome::Failed;
  };

  // The callbacks hold `seen` by reference, so it must outlive the card's last chance to call
  // back.
  AdCard* open(AdCard::Kind kind, Seen& seen, double seconds = 3.0) {
    AdCard::CardLayout layout;
    layout.network = "first";
    layout.unitId = "unit/x";
    layout.kind = kind;
    layout.rewardSeconds = seconds;
    layout.onEarned = [&seen] { ++seen.earned; };
    layout.onEnded = [&seen](AdCard::Outcome o) {
      ++seen.ended;
      seen.outcome = o;
    };
    return AdCard::open(layout);
  }
  // Null when no card is up, which lets clickControl return false instead of crashing once the
  // card has ended.
  static hs::GameObject* control(const char* name) {
    AdCard* c = AdCard::showing();
    return c ? c->gameObject()->find(name) : nullptr;
  }
  // A hidden button counts as not clickable. The name must belong to an object with a Button, as
  // that lookup is not checked.
  static bool clickControl(const char* name) {
    hs::GameObject* o = control(name);
    return o && o->activeInHierarchy() && o->getComponent<hs::Button>()->click();
  }
};

TEST_F(AdCardTest, InterstitialCoversTheScreenAboveEveryCanvasUntilClosed) {
  loadJson("Game", hs::Json::parse(R"({"objects": [{
    "name": "Canvas",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   {"type": "Canvas", "sortingOrder": 100}],
    "children": [{"name": "Play", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]},
                                                 {"type": "Image"}, {"type": "Button"}]}]}]})"));
  // The centre of a 1280 by 720 screen, a point that lands on Play while no card is up.
  glm::vec2 screen{1280, 720}, middle{640, 360};
  hs::Component* before = hs::UiLayout::hitTest(middle, screen);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->gameObject()->name, "Play");

  Seen seen;
  AdCard* card = open(AdCard::Kind::Interstitial, seen);
  EXPECT_EQ(card->gameObject()->getComponent<hs::Canvas>()->sortingOrder, AdCard::kSortingOrder);
  hs::Component* during = hs::UiLayout::hitTest(middle, screen);
  ASSERT_NE(during, nullptr);
  // The topmost hit may be the card's root or anything inside it.
  EXPECT_TRUE(during->gameObject()->isChildOf(card->gameObject()) || during->gameObject() == card->gameObject());

  EXPECT_TRUE(clickControl("Close"));
  EXPECT_EQ(seen.ended, 1);
  EXPECT_EQ(seen.outcome, AdCard::Outcome::Finished);
  EXPECT_EQ(AdCard::showing(), nullptr);
  // No frame runs between the click and this test, so the card must stop taking hits as soon as it
  // closes.
  EXPECT_EQ(hs::UiLayout::hitTest(middle, screen)->gameObject()->name, "Play");
}

TEST_F(AdCardTest, RewardedCountdownEarnsOnceAndOnlyThenOffersClose) {
  Seen seen;
  open(AdCard::Kind::Rewarded, seen, 3.0);
  EXPECT_FALSE(control("Close")->activeInHierarchy());
  EXPECT_TRUE(control("Skip")->activeInHierarchy());
  step(2.5);
  EXPECT_EQ(seen.earned, 0);
  // 2.5 s was short of the 3 s countdown; this makes 3.5 s, just past it.
  step(1.0);
  EXPECT_EQ(seen.earned, 1);
  EXPECT_FALSE(control("Skip")->activeInHierarchy());
  step(2.0);
  EXPECT_EQ(seen.earned, 1);
  EXPECT_EQ(seen.ended, 0);  // the player still has to close it
  EXPECT_TRUE(clickControl("Close"));
  EXPECT_EQ(seen.outcome, AdCard::Outcome::Finished);
  EXPECT_EQ(seen.earned, 1);
}

TEST_F(AdCardTest, RewardedCountdownRunsWhileTheGameIsPaused) {
  Seen seen;
  open(AdCard::Kind::Rewarded, seen, 1.0);
  // The scale is zeroed after opening, so only a countdown on real time can get past its 1 s here.
  hs::Time::setTimeScale(0.0f);
  step(1.2);
  EXPECT_EQ(seen.earned, 1);
}

// As a phone pauses an app that an ad covers: game time stands still under the
// card whatever scale the game sets meanwhile, and the game's last scale comes back.
TEST_F(AdCardTest, GameTimeStandsStillUnderTheCardAndTheGamesScaleComesBack) {
  struct Case {
    float before;
    float setMeanwhile;  // < 0: the game sets nothing
    bool fails;
    float after;
  } cases[] = {{1, -1, false, 1}, {0, -1, false, 0}, {1, 0, false, 0}, {0, 1, false, 1}, {0.5f, -1, true, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " " << c.setMeanwhile << " " << c.fails);
    hs::Time::setTimeScale(c.before);
    Seen seen;
    // A 30 s countdown outlasts both half-second steps, so the card ends only by the call below.
    AdCard* card = open(AdCard::Kind::Rewarded, seen, 30.0);
    double t = hs::Time::time();
    EXPECT_EQ(hs::Time::timeScale(), 0.0f);
    step(0.5);
    if (c.setMeanwhile >= 0) hs::Time::setTimeScale(c.setMeanwhile);
    step(0.5);
    // Exact equality is meant: the second step runs after the game has set its own scale, and even
    // that must add nothing to game time.
    EXPECT_EQ(hs::Time::time(), t);
    if (c.fails) card->Fail();
    else card->Close();
    EXPECT_EQ(hs::Time::timeScale(), c.after);
    frames(1);
  }
}

TEST_F(AdCardTest, SkipAndFailEndWithoutAReward) {
  for (auto [how, expected] : {std::pair{"skip", AdCard::Outcome::Skipped}, {"fail", AdCard::Outcome::Failed}}) {
    Seen seen;
    AdCard* card = open(AdCard::Kind::Rewarded, seen);
    step(1.0);
    std::string h = how;
    if (h == "skip") EXPECT_TRUE(clickControl("Skip"));
    else card->Fail();
    // One second had passed of the default three, so a countdown that outlived the card would earn
    // its reward in these five.
    step(5.0);
    EXPECT_EQ(seen.earned, 0) << how;
    EXPECT_EQ(seen.ended, 1) << how;
    EXPECT_EQ(seen.outcome, expected) << how;
  }
}

TEST_F(AdCardTest, FinishWatchesToTheEndAtOnce) {
  Seen seen;
  // No time is stepped, so both callbacks must run inside Finish.
  open(AdCard::Kind::Rewarded, seen, 30.0)->Finish();
  EXPECT_EQ(seen.earned, 1);
  EXPECT_EQ(seen.ended, 1);
  EXPECT_EQ(seen.outcome, AdCard::Outcome::Finished);
}

TEST_F(AdCardTest, OneCardAtATimeAndItOutlivesASceneLoad) {
  Seen first, second;
  open(AdCard::Kind::Interstitial, first);
  EXPECT_THROW(open(AdCard::Kind::Rewarded, second), hs::AdError);
  loadJson("Other", {{"objects", hs::Json::array()}});
  ASSERT_TRUE(hs::SceneManager::loadScene("GameEnv"));
  frames(2);
  ASSERT_NE(AdCard::showing(), nullptr);
  AdCard::showing()->Close();
  EXPECT_EQ(first.ended, 1);
  EXPECT_EQ(second.ended, 0);
  Seen third;
  // The refused open must leave nothing behind that blocks a later card.
  EXPECT_NO_THROW(open(AdCard::Kind::Interstitial, third));
}

TEST_F(AdCardTest, AnEngineResetRemovesTheCardWithoutCallingBack) {
  Seen seen;
  open(AdCard::Kind::Rewarded, seen);
  // Unlike Close, Skip or Fail, a reset drops the card without reporting an outcome.
  hs::Engine::get().reset();
  EXPECT_EQ(AdCard::showing(), nullptr);
  EXPECT_EQ(seen.ended, 0);
  EXPECT_EQ(seen.earned, 0);
}

}  // namespace
