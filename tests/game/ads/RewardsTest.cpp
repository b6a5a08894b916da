/*
 * Checks what each reward code changes, first by handing codes straight to the reward handler and
 * then by playing videos from the mission's buttons. A button stores its code in the shared ad
 * type and opens a card; finishing the card runs the handler, which looks up the screen it needs
 * and updates that screen or the settings store. Skipping, failing or losing the screen must grant
 * nothing. The first fixture loads the mission and the menus together so that each handler finds
 * its screen, and the second drives the real time-up dialog.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/StoreScript.h"
#include "game/menus/ChoicemodeSelection.h"
#include "game/menus/MainMenuScript.h"
#include "game/menus/VehicleSelectionScript.h"
#include "game/mission/GamePlayScript.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using hs::SettingsStore;

// Every key of the settings store with its value, to see that nothing changed.
std::map<std::string, std::string> storeSnapshot() {
  // Reads each key as text, whole number and fraction, because the key alone does not tell its
  // type. Two snapshots are equal only if no key was added, removed or changed.
  std::map<std::string, std::string> out;
  for (const std::string& k : SettingsStore::keys())
    out[k] = SettingsStore::getString(k, "") + "|" + std::to_string(SettingsStore::getInt(k, 0)) + "|" +
             std::to_string(SettingsStore::getFloat(k, 0.0f));
  return out;
}

class RewardsTest : public AdsFixture {
protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // These statics outlive a scene, so a test would otherwise start with the last one's mode. The
    // mode name is also part of the store keys, as in "T_LevelsFirstMode" and
    // "FirstModeC_LevelChoice".
    ChoicemodeSelection::choiceModeName = "FirstMode";
    ChoicemodeSelection::modenum = 0;
    ChoicemodeSelection::ischoicemode = false;
    ChoicemodeSelection::totalLevelCount = 10;
    GamePlayScript::GameStart = GamePlayScript::GameComplete = false;
  }

  // The real mission scene (it brings its own ad objects) with the menu
  // screens and the store loaded beside it.
  void loadScreens() {
    // Must be stored before the scene loads, so that the mission starts with level 1.
    SettingsStore::setInt("FirstModeC_LevelChoice", 1);
    ASSERT_TRUE(hs::SceneManager::loadScene("GamePlay"));
    frames(2);
    loadJson("Menus", hs::Json::parse(R"({"objects": [
      {"name": "Menu", "components": [{"type": "MainMenuScript", "coinsForDoubleReward": 250}]},
      {"name": "Garage", "components": [{"type": "VehicleSelectionScript", "cashText": "/GarageCash"}]},
      {"name": "GarageCash", "components": [{"type": "Text"}]},
      {"name": "Selection", "components": [{"type": "ChoicemodeSelection"}]},
      {"name": "Store", "components": [{"type": "StoreScript", "numberOfvideo": [3], "reward": [500]}]}
    ]})"));
    frames(1);
    // The handlers find their screens through these instances. Without this check a missing screen
    // would look like a reward that did nothing.
    ASSERT_TRUE(GamePlayScript::instance && MainMenuScript::instance && VehicleSelectionScript::instance &&
                ChoicemodeSelection::instance && StoreScript::instance);
  }

  // Skips the network and the card and goes straight to the step that follows a finished video.
  // The code must be set first, because the handler takes no argument.
  static void earn(int code) {
    Data_GP::AdType = code;
    Data_GP::RewardedAdWatched();
  }
  static std::string garageCash() {
    return hs::SceneManager::findByPath("/GarageCash")->getComponent<hs::Text>()->text;
  }
};

TEST_F(RewardsTest, EveryRewardCodeReachesItsHandler) {
  using Check = std::function<void(int cashBefore)>;
  // A check gets the balance from before the reward, so the table can state cash as a difference:
  // with 40 in store, code 2 must leave 1040.
  auto cashUp = [](int by) -> Check {
    return [by](int before) { EXPECT_EQ(SettingsStore::getInt("Cash", 0), before + by); };
  };
  auto keyIs = [](const char* key, int value) -> Check {
    return [=](int) { EXPECT_EQ(SettingsStore::getInt(key, 0), value) << key; };
  };
  // Several results follow from values set up for the test. Code 11 pays the mission's 2100 coins
  // and code 18 the menu's 250. Code 12 moves from level 1 to 2, and code 14 takes the waiting
  // level 3 and stores 4. Code 6 only counts one of the three videos the store asks for. Codes 5
  // and 8 must also refresh the garage's cash label.
  const std::pair<int, std::vector<Check>> table[] = {
      {2, {cashUp(1000)}},
      {3, {[](int) { EXPECT_FLOAT_EQ(GamePlayScript::currentTime, 62.0f + 300.0f); }}},
      {5, {cashUp(1000), [](int) { EXPECT_EQ(garageCash(), std::to_string(SettingsStore::getInt("Cash", 0))); }}},
      {6, {keyIs("GetWatchVideo0", 1)}},
      {7, {cashUp(1000)}},
      {8, {cashUp(1000), [](int) { EXPECT_EQ(garageCash(), std::to_string(SettingsStore::getInt("Cash", 0))); }}},
      {9, {cashUp(1000)}},
      {10, {keyIs("Vehicle5Status", 1)}},
      {11, {cashUp(2100), [](int) { EXPECT_FALSE(GamePlayScript::instance->doubleCoins->interactable); }}},
      {12, {keyIs("T_LevelsFirstMode", 2), keyIs("FirstModeC_LevelChoice", 2)}},
      {14,
       {keyIs("T_LevelsFirstMode", 4), [](int) { EXPECT_TRUE(ChoicemodeSelection::instance->isLevelUnlockOnVideo); }}},
      {17, {keyIs("freeVehicle", 1), keyIs("Vehicle4Status", 1)}},
      {18, {cashUp(250)}},
      {19, {keyIs("SecondModeUnlcoked", 1)}},
      {20, {keyIs("ThirdModeUnlcoked", 1)}},
  };
  for (const auto& [code, checks] : table) {
    SCOPED_TRACE("reward code " + std::to_string(code));
    TearDown();
    SetUp();
    loadScreens();
    // The inputs are set after the screens have loaded, so that starting the screens cannot
    // overwrite them. No frame runs before the reward, so the clock must read exactly 362 after
    // code 3.
    GamePlayScript::currentTime = 62.0f;
    GamePlayScript::instance->totalCoins = 2100;
    ChoicemodeSelection::instance->tempVideoLevelNo = 3;
    SettingsStore::setInt("Cash", 40);
    EXPECT_TRUE(Data_GP::hasHandler(code));
    earn(code);
    for (const Check& check : checks) check(40);
  }
}

TEST_F(RewardsTest, CodesWithoutAHandlerLogTheRewardAndChangeNothing) {
  loadScreens();
  GamePlayScript::currentTime = 62.0f;
  for (int code : {0, 1, 4, 13, 15, 16, 21, -1}) {
    auto before = storeSnapshot();
    // Without clearing, the "Reward Received" line of the previous code would satisfy the check
    // for this one.
    hs::Log::clearHistory();
    earn(code);
    EXPECT_FALSE(Data_GP::hasHandler(code)) << code;
    EXPECT_TRUE(hs::Log::contains("Reward Received")) << code;
    EXPECT_EQ(storeSnapshot(), before) << code;
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, 62.0f) << code;
  }
}

TEST_F(RewardsTest, ARewardForAScreenThatIsGoneIsIgnored) {
  loadScreens();
  // Takes down the screens together, so the handlers find null instances. The loop then runs
  // through codes with and without a handler.
  hs::Engine::get().reset();
  ASSERT_EQ(GamePlayScript::instance, nullptr);
  ASSERT_EQ(MainMenuScript::instance, nullptr);
  SettingsStore::setInt("Cash", 0);
  for (int code = 0; code <= 20; ++code) EXPECT_NO_THROW(earn(code)) << code;
  // Only the two codes that pay without a screen paid.
  EXPECT_EQ(SettingsStore::getInt("Cash", 0), 2000);
}

class VideoButtonTest : public RewardsTest {
protected:
  // Plays into the time-up dialog of level 1 and presses its video button.
  void pressTimeUpVideo(const std::string& model) {
    // Set before the scene loads, because the ad objects in it read the model when they start and
    // choose the network by it.
    hs::Config::set("device.model", model);
    SettingsStore::setInt("FirstModeC_LevelChoice", 1);
    ASSERT_TRUE(hs::SceneManager::loadScene("GamePlay"));
    frames(2);
    GamePlayScript::instance->GameStartFun();
    // Set after the mission has started; 1.5 seconds from 61 is enough to bring up the time-up
    // dialog.
    GamePlayScript::currentTime = 61.0f;
    step(1.5);
    ASSERT_TRUE(at("/Canvas/TimeUpDialog")->activeInHierarchy());
    // Taken before the click, so a caller can tell whether the video changed the clock.
    time_ = GamePlayScript::currentTime;
    ASSERT_TRUE(at("/Canvas/TimeUpDialog/Panel/VideoButton")->getComponent<hs::Button>()->click());
    EXPECT_EQ(Data_GP::AdType, 3);
    ASSERT_NE(card(), nullptr);
  }
  float time_ = 0.0f;
};

TEST_F(VideoButtonTest, AFinishedVideoAddsFiveMinutesAndASkippedOneNothing) {
  for (const char* model : {"Pixel 7", "HUAWEI P30"}) {
    SCOPED_TRACE(model);
    TearDown();
    SetUp();
    pressTimeUpVideo(model);
    // An ASSERT inside the helper leaves only the helper. Without this check the test would go on
    // and use a card that may be null.
    if (HasFatalFailure()) return;
    EXPECT_EQ(card()->network(), AdsIds_GP::isHuaweiDevice ? "second" : "first");
    card()->Skip();
    // No frame has run since the time was taken, so the clock must be unchanged. The dialog stays
    // open, which lets the same button be pressed again below.
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, time_);
    EXPECT_TRUE(at("/Canvas/TimeUpDialog")->activeInHierarchy());

    step(0.1);  // the next video loads
    ASSERT_TRUE(at("/Canvas/TimeUpDialog/Panel/VideoButton")->getComponent<hs::Button>()->click());
    ASSERT_NE(card(), nullptr);
    // Read afresh, since time has been stepped after the skip, so only the video's 300 seconds
    // count.
    float before = GamePlayScript::currentTime;
    card()->Finish();
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, before + 300.0f);
    EXPECT_FALSE(at("/Canvas/TimeUpDialog")->activeInHierarchy());
  }
}

TEST_F(VideoButtonTest, AFailedSecondNetworkVideoGrantsNothingAndSaysSo) {
  pressTimeUpVideo("HONOR 90");
  if (HasFatalFailure()) return;
  card()->Fail();
  EXPECT_FLOAT_EQ(GamePlayScript::currentTime, time_);
  EXPECT_TRUE(hs::Log::contains("Rewarded video failed to show"));
  // A failed video must not even reach the reward handler, which logs this line also for codes
  // that grant nothing.
  EXPECT_FALSE(hs::Log::contains("Reward Received"));
}

TEST_F(VideoButtonTest, AVideoThatEndsAfterTheMissionHasGoneGrantsNothing) {
  pressTimeUpVideo("Pixel 7");
  if (HasFatalFailure()) return;
  // Code 3 is still pending while its mission is unloaded, so finishing the card runs a handler
  // whose screen is gone.
  ASSERT_TRUE(hs::SceneManager::loadScene("GameEnv"));
  frames(1);
  ASSERT_EQ(GamePlayScript::instance, nullptr);
  ASSERT_NE(card(), nullptr);  // the ad outlives the scene
  EXPECT_NO_THROW(card()->Finish());
  EXPECT_TRUE(hs::Log::contains("Reward Received"));
}

TEST_F(VideoButtonTest, NoVideoReadyMeansTheButtonDoesNothing) {
  // Must come before the scene loads, or the first request would already have been filled.
  hs::Config::set("ads.first.fill_rate", "0");
  hs::Config::set("device.model", "Pixel 7");
  SettingsStore::setInt("FirstModeC_LevelChoice", 1);
  ASSERT_TRUE(hs::SceneManager::loadScene("GamePlay"));
  frames(2);
  // Opens the dialog directly, because the clock plays no part here.
  GamePlayScript::instance->ShowTimeUpDialouge();
  // The click itself counts as done; only the missing card shows that no video was ready.
  ASSERT_TRUE(at("/Canvas/TimeUpDialog/Panel/VideoButton")->getComponent<hs::Button>()->click());
  EXPECT_EQ(card(), nullptr);
  EXPECT_TRUE(at("/Canvas/TimeUpDialog")->activeInHierarchy());
}

TEST_F(VideoButtonTest, TheResultDialogsAskForTheirRewardCodes) {
  SettingsStore::setInt("FirstModeC_LevelChoice", 1);
  ASSERT_TRUE(hs::SceneManager::loadScene("GamePlay"));
  frames(2);
  const std::pair<const char*, int> buttons[] = {{"/Canvas/CompleteDialog/Panel/DoubleCoins", 11},
                                                 {"/Canvas/FailDialog/Panel/SkipLevel", 12}};
  for (auto [path, code] : buttons) {
    // The button sits in the dialog's panel, so the dialog is two levels up: from
    // "/Canvas/FailDialog/Panel/SkipLevel" to "/Canvas/FailDialog".
    hs::GameObject* dialog = at(path)->parent()->parent();
    dialog->setActive(true);
    frames(3);
    // The dialog's interstitial has to go first, since a rewarded video cannot open over another
    // card. The three frames before this give its check time to answer.
    if (card()) card()->Close();  // the result dialog's own interstitial
    step(0.1);
    // Cleared so that the code seen after the click can only come from this button.
    Data_GP::AdType = 0;
    ASSERT_TRUE(at(path)->getComponent<hs::Button>()->click()) << path;
    EXPECT_EQ(Data_GP::AdType, code) << path;
    ASSERT_NE(card(), nullptr) << path;
    EXPECT_EQ(card()->kind(), hs::AdCard::Kind::Rewarded) << path;
    // Skipping takes the card away without granting the reward, so the next button starts from an
    // unchanged level and balance.
    card()->Skip();
    dialog->setActive(false);
  }
}

}  // namespace
