/*
 * Tests what finishing a level pays and stores: reward rows, cash, stars, best times and the
 * opening of further levels and modes. ShowGameComplete is the common end, reached directly,
 * through the J key, or through the SandFun and CheckCount counters. The reward is 2000 plus the
 * whole seconds used, totalTime minus currentTime. Level and mode progress changes only when
 * ischoicemode is set, so the tests set that static before completing.
 */
#include "tests/game/mission/MissionFixture.h"

namespace {

class MissionRewardTest : public MissionFixture {
protected:
  std::string rewardText(const std::string& row) {
    return textAt("/Canvas/CompleteDialog/Panel/Rewards/" + row + "/Value");
  }
};

TEST_F(MissionRewardTest, PaysTwoThousandPlusTheWholeSecondsUsed) {
  GamePlayScript& g = startMission(1);  // 300 s
  letIn();
  hs::SettingsStore::setInt("Cash", 100);
  // 300 - 180.6 = 119.4 s used, cut to 119, which gives a total of 2119 on top of the 100 already
  // held.
  GamePlayScript::currentTime = 180.6f;
  g.ShowGameComplete();
  EXPECT_EQ(rewardText("LevelReward"), "2000");
  EXPECT_EQ(rewardText("TimeBonus"), "119");
  EXPECT_EQ(rewardText("Total"), "2119");
  EXPECT_EQ(cash(), 100 + 2119);
  EXPECT_EQ(hs::SettingsStore::getInt("LevelStars"), 1);
  // Doubling pays the same 2119 a second time, so cash ends at 4338; the button is then disabled.
  g.DoubleCashReward();
  EXPECT_EQ(rewardText("Total"), "4238");
  EXPECT_EQ(cash(), 100 + 2 * 2119);
  EXPECT_FALSE(at("/Canvas/CompleteDialog/Panel/DoubleCoins")->getComponent<hs::Button>()->interactable);
}

TEST_F(MissionRewardTest, ALevelPlayedFromTheGridKeepsItsBestTime) {
  struct Case {
    float timeLeft;
    bool fromGrid, started;
    int best;  // -1: none stored
  };
  // Row order matters: the stored best carries over from row to row, so each expected value
  // depends on the rows before it.
  const Case cases[] = {
      {180.6f, true, true, 119},  // the first finish is the best
      {250.0f, true, true, 50},   // a quicker one replaces it
      {100.0f, true, true, 50},   // a slower one does not
      {290.0f, false, true, 50},  // not from the grid (a demo, a test set-up): not kept
      {299.0f, true, false, 50},  // the J key at the briefing: nothing played
  };
  for (const Case& c : cases) {
    ChoicemodeSelection::ischoicemode = c.fromGrid;
    GamePlayScript& g = startMission(3);
    if (c.started) letIn();
    // The added 60 s make the seconds used equal 300 - timeLeft: 360 - (180.6 + 60) = 119.4,
    // stored as 119.
    GamePlayScript::currentTime = c.timeLeft + 60.0f;  // level 3 has 360 s
    g.ShowGameComplete();
    EXPECT_EQ(hs::SettingsStore::getInt("BestFirstMode3", -1), c.best) << c.timeLeft;
  }
  // Finishing level 3 must leave level 1 without a best time.
  EXPECT_FALSE(hs::SettingsStore::typeOf("BestFirstMode1"));
}

TEST_F(MissionRewardTest, TimeBeyondTheLevelTimeLowersTheReward) {
  GamePlayScript& g = startMission(1);
  // Set after startMission, because the level's start fills totalTime from its own time.
  g.totalTime = 120.0f;  // a 120 s level, extended once
  letIn();
  GamePlayScript::currentTime = 340.2f;
  g.ShowGameComplete();
  // 120 - 340.2 = -220.2 is cut toward zero to -220, and 2000 - 220 = 1780.
  EXPECT_EQ(rewardText("TimeBonus"), "-220");
  EXPECT_EQ(rewardText("Total"), "1780");
  EXPECT_EQ(cash(), 1780);
}

TEST_F(MissionRewardTest, JKeyCompletesInAnyStateAndPaysEachTime) {
  startMission(1);
  hs::Input::tapKey("J");
  frames(2);
  int once = cash();
  EXPECT_EQ(once, 2000);  // before the player was let in: nothing used
  EXPECT_TRUE(GamePlayScript::GameComplete);
  // Completion by key has no guard against repeats: the second press pays another 2000.
  hs::Input::tapKey("J");
  frames(2);
  EXPECT_EQ(cash(), 2 * once);
}

TEST_F(MissionRewardTest, CompletionFreezesTheSceneAndShowsTheResultInOrder) {
  startMission(1);
  letIn();
  GamePlayScript::instance->ShowGameComplete();
  EXPECT_FALSE(shown("/Canvas/Controls"));
  EXPECT_FALSE(shown("/Canvas/HUD/Map"));
  float t = GamePlayScript::currentTime;
  // The clock stands still, yet the result sequence runs on: banner after 3 s, gone about 2 s
  // later, when the continue button appears and FinalPoint replaces the main camera.
  step(2.9);
  EXPECT_FLOAT_EQ(GamePlayScript::currentTime, t);
  EXPECT_FALSE(shown("/Canvas/CompleteBanner"));
  step(0.2);
  EXPECT_TRUE(shown("/Canvas/CompleteBanner"));
  step(2.0);
  EXPECT_FALSE(shown("/Canvas/CompleteBanner"));
  EXPECT_TRUE(shown("/Canvas/ContinueBtn"));
  EXPECT_TRUE(shown("/FinalPoint"));
  EXPECT_FALSE(shown("/Main Camera"));
  ASSERT_TRUE(at("/Canvas/ContinueBtn")->getComponent<hs::Button>()->click());
  step(1.1);
  EXPECT_TRUE(shown("/Canvas/CompleteDialog"));
}

// One row of the progress table: the state before, the level finished and the state expected
// after. The two mode keys are checked together, so an empty modeKey means both must stay 0.
struct ProgressCase {
  const char* mode;
  int unlocked;         // "T_Levels" + mode before
  int level;            // level completed
  int levelCount;       // the mode's number of levels
  int unlockedAfter;    // "T_Levels" + mode after
  const char* modeKey;  // mode key that becomes 1, or ""
};

// MissionFixture already derives from the gtest base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class MissionProgressTest : public MissionRewardTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(MissionProgressTest, AdvancesOnlyFromTheHighestOpenLevel) {
  const ProgressCase& c = GetParam();
  int modeIndex = std::string(c.mode) == "FirstMode" ? 0 : std::string(c.mode) == "SecondMode" ? 1 : 2;
  hs::SettingsStore::setInt(std::string("T_Levels") + c.mode, c.unlocked);
  ChoicemodeSelection::ischoicemode = true;
  ChoicemodeSelection::totalLevelCount = c.levelCount;
  // The open-level count, ischoicemode and totalLevelCount are all set before completion, which
  // decides from them whether to advance.
  startMission(c.mode, modeIndex, c.level).ShowGameComplete();
  EXPECT_EQ(hs::SettingsStore::getInt(std::string("T_Levels") + c.mode, 1), c.unlockedAfter);
  // Checks both keys each time, so opening the wrong mode fails as well as opening none.
  for (const char* key : {"SecondModeUnlcoked", "ThirdModeUnlcoked"})
    EXPECT_EQ(hs::SettingsStore::getInt(key), std::string(c.modeKey) == key ? 1 : 0) << key;
}

// Finishing level 4 with 4 open opens 5, while replaying 3 with 5 open changes nothing. At level
// 10 of 10 the count stays 10 and the next mode opens; with 15 levels the count becomes 11 and the
// mode still opens.
INSTANTIATE_TEST_SUITE_P(Table, MissionProgressTest,
                         ::testing::Values(ProgressCase{"FirstMode", 10, 10, 10, 10, "SecondModeUnlcoked"},
                                           ProgressCase{"FirstMode", 10, 10, 15, 11, "SecondModeUnlcoked"},
                                           ProgressCase{"SecondMode", 10, 10, 10, 10, "ThirdModeUnlcoked"},
                                           ProgressCase{"ThirdMode", 10, 10, 10, 10, ""},
                                           ProgressCase{"FirstMode", 5, 3, 10, 5, ""},
                                           ProgressCase{"FirstMode", 4, 4, 10, 5, ""},
                                           ProgressCase{"SecondMode", 9, 9, 10, 10, ""},
                                           // A skipped last level stored 11: finishing it still opens the next mode.
                                           ProgressCase{"FirstMode", 11, 10, 10, 11, "SecondModeUnlcoked"},
                                           ProgressCase{"SecondMode", 11, 10, 10, 11, "ThirdModeUnlcoked"},
                                           ProgressCase{"FirstMode", 11, 9, 10, 11, ""}));

TEST_F(MissionRewardTest, OutsideTheLevelGridNoProgressKeyChanges) {
  ChoicemodeSelection::ischoicemode = false;
  startMission(1).ShowGameComplete();
  EXPECT_FALSE(hs::SettingsStore::hasKey("T_LevelsFirstMode"));
  // The star is still awarded outside the grid; it does not depend on ischoicemode.
  EXPECT_EQ(hs::SettingsStore::getInt("LevelStars"), 1);
}

TEST_F(MissionRewardTest, FiveSandStepsCompleteOnceAndASixthOnlyMovesTheBar) {
  startMission(1);
  letIn();
  GamePlayScript& g = *GamePlayScript::instance;
  // Four steps leave the level open and the fifth completes it.
  for (int i = 0; i < 4; ++i) g.SandFun();
  EXPECT_FALSE(GamePlayScript::GameComplete);
  g.SandFun();
  EXPECT_TRUE(GamePlayScript::GameComplete);
  int paid = cash();
  // The bar is read after 1.5 s because it fills over time; five steps make it full.
  step(1.5);
  auto* bar = at("/Canvas/HUD/StoneFillerBg/Stonefiller")->getComponent<hs::Image>();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  g.SandFun();
  step(1.5);
  EXPECT_EQ(cash(), paid);
  // The sixth step is still counted, but the cash compared above has not changed.
  EXPECT_EQ(g.sandCount, 6);
}

TEST_F(MissionRewardTest, CheckCountCompletesWhenTheCountEqualsTheTotal) {
  startMission(1);
  GamePlayScript& g = *GamePlayScript::instance;
  g.TotalCount = 2;
  g.CheckCount();
  EXPECT_FALSE(GamePlayScript::GameComplete);
  EXPECT_EQ(textAt("/Canvas/HUD/CountObjectPanel/Count"), "1");
  g.CheckCount();
  EXPECT_TRUE(GamePlayScript::GameComplete);
  // Completion needs the count to equal the total, so 3 against 2 does not trigger it again.
  g.CheckCount();  // beyond the total: counted, no second payment
  EXPECT_EQ(cash(), 2000 + static_cast<int>(g.totalTime - GamePlayScript::currentTime));
}

}  // namespace
