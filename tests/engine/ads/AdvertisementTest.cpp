/*
 * Runs Advertisement on top of the local ad network, from initialising through loading and showing
 * to the result. The usual path is to call Initialize, let a frame pass so the loads are answered,
 * show a placement and end its card by hand. Results gather in one vector, so tests can compare
 * their order as well as their number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ads/AdCard.h"
#include "engine/ads/Advertisement.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/platform/Config.h"
#include "tests/support/EngineFixture.h"

namespace {

using hs::Advertisement;
using Result = hs::Advertisement::ShowResult;

class AdvertisementTest : public hs::test::EngineFixture {
protected:
  // With no load delay and a fill rate of 1, an ad is ready one frame after it is asked for. A
  // test that wants otherwise must change the settings before Initialize, which already sends
  // requests.
  void SetUp() override {
    EngineFixture::SetUp();
    hs::Config::clear();
    hs::Config::set("ads.second.load_delay", "0");
    hs::Config::set("ads.second.fill_rate", "1");
    hs::Config::set("ads.rewarded_seconds", "2");
    hs::LocalAdNetwork::reset();
    Advertisement::reset();
  }
  // Undoes SetUp in reverse, so Advertisement lets go before the network and settings it relies on
  // are reset.
  void TearDown() override {
    Advertisement::reset();
    hs::LocalAdNetwork::reset();
    hs::Config::clear();
    EngineFixture::TearDown();
  }

  std::vector<Result> results;
  Advertisement::ShowOptions recording() {
    return {[this](Result r) { results.push_back(r); }};
  }
};

TEST_F(AdvertisementTest, PlacementsLoadAfterInitialisationAndAgainAfterEachShow) {
  EXPECT_FALSE(Advertisement::IsReady(Advertisement::kRewardedPlacement));
  Advertisement::Initialize("game-1", false);
  // Even with a delay of 0 the answer waits for a frame.
  EXPECT_FALSE(Advertisement::IsReady(Advertisement::kRewardedPlacement));
  frames(1);
  EXPECT_TRUE(Advertisement::IsReady(Advertisement::kRewardedPlacement));
  EXPECT_TRUE(Advertisement::IsReady());
  EXPECT_FALSE(Advertisement::IsReady("bogusPlacement"));

  Advertisement::Show(Advertisement::kRewardedPlacement, recording());
  ASSERT_NE(hs::AdCard::showing(), nullptr);
  EXPECT_EQ(hs::AdCard::showing()->kind(), hs::AdCard::Kind::Rewarded);
  EXPECT_FALSE(Advertisement::IsReady(Advertisement::kRewardedPlacement));  // shown ads are used up
  hs::AdCard::showing()->Finish();
  EXPECT_EQ(results, std::vector<Result>{Result::Finished});
  frames(1);
  EXPECT_TRUE(Advertisement::IsReady(Advertisement::kRewardedPlacement));
}

TEST_F(AdvertisementTest, TheResultTellsFinishedSkippedAndFailedApart) {
  Advertisement::Initialize("game-1");
  for (const char* how : {"finish", "skip", "fail"}) {
    // Each show uses up its ad, so every round needs a frame for the next load. Without it the
    // next Show would report Failed at once.
    frames(1);
    ASSERT_TRUE(Advertisement::IsReady(Advertisement::kRewardedPlacement)) << how;
    Advertisement::Show(Advertisement::kRewardedPlacement, recording());
    hs::AdCard* card = hs::AdCard::showing();
    std::string h = how;
    if (h == "finish") card->Finish();
    else if (h == "skip") card->Skip();
    else card->Fail();
  }
  EXPECT_EQ(results, (std::vector<Result>{Result::Finished, Result::Skipped, Result::Failed}));
}

TEST_F(AdvertisementTest, ShowingAPlacementThatIsNotReadyFailsAtOnce) {
  Advertisement::Initialize("game-1");
  // No frame has run since Initialize, so the load is still pending.
  Advertisement::Show(Advertisement::kRewardedPlacement, recording());
  EXPECT_EQ(results, std::vector<Result>{Result::Failed});
  EXPECT_EQ(hs::AdCard::showing(), nullptr);
}

TEST_F(AdvertisementTest, AnEmptyNetworkIsNeverReadyAndIsAskedAgainOnlyWhenIdle) {
  hs::Config::set("ads.second.fill_rate", "0");
  hs::Config::set("ads.second.load_delay", "1");
  Advertisement::Initialize("game-1");
  int afterInit = hs::LocalAdNetwork::requestsMade(hs::LocalAdNetwork::kSecond);
  EXPECT_EQ(afterInit, 2);
  EXPECT_FALSE(Advertisement::IsReady());  // still loading: no second request
  EXPECT_EQ(hs::LocalAdNetwork::requestsMade(hs::LocalAdNetwork::kSecond), afterInit);
  // Takes the load past its 1 s delay, so it has failed and the next IsReady may ask again, for
  // that one placement only.
  step(1.1);
  EXPECT_FALSE(Advertisement::IsReady());  // failed: asked again
  EXPECT_EQ(hs::LocalAdNetwork::requestsMade(hs::LocalAdNetwork::kSecond), afterInit + 1);
}

}  // namespace
