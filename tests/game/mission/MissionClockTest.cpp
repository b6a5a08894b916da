/*
 * Tests the mission clock from its text format to its end: it waits for the player, warns at one
 * minute, sells extra time, freezes on pause and fails the level at zero. Tests start a level,
 * call letIn to set the clock going, then often write the static currentTime to jump near a
 * threshold and step across it. Dialogs, captions, cash and analytics events show what the
 * crossing caused.
 */
#include "tests/game/mission/MissionFixture.h"

namespace {

TEST(MissionClockText, FormatsMinutesAndPaddedSeconds) {
  struct Case {
    float seconds;
    // Fractions are cut, not rounded, and negative time shows as zero. 125.7 s becomes 125 s, or 2
    // minutes and 5 seconds, padded to "2 : 05"; 59.5 s stays "0 : 59".
    const char* text;
  } cases[] = {{125.7f, "2 : 05"}, {600.0f, "10 : 00"}, {59.5f, "0 : 59"}, {9.2f, "0 : 09"},
               {-0.4f, "0 : 00"},  {60.0f, "1 : 00"},   {0.99f, "0 : 00"}, {3599.9f, "59 : 59"}};
  for (const auto& c : cases) EXPECT_EQ(missionClockText(c.seconds), c.text) << c.seconds;
}

class MissionClockTest : public MissionFixture {};

TEST_F(MissionClockTest, StartReadsTheLevelAndWaitsForThePlayer) {
  GamePlayScript& g = startMission(3);
  EXPECT_EQ(textAt("/Canvas/HUD/LevelPanel/LevelText"), "Level3");
  EXPECT_FLOAT_EQ(GamePlayScript::currentTime, 360.0f);
  EXPECT_FLOAT_EQ(g.totalTime, 360.0f);
  // currentLevel counts from 0, so level 3 is stored as 2.
  EXPECT_EQ(g.currentLevel, 2);
  EXPECT_FALSE(GamePlayScript::GameStart);
  // Five seconds pass without the clock moving, because the player has not been let in yet.
  step(5);
  EXPECT_FLOAT_EQ(GamePlayScript::currentTime, 360.0f);
  EXPECT_FALSE(shown("/Canvas/Controls"));
  letIn();
  EXPECT_TRUE(shown("/Canvas/Controls"));
  step(5);
  EXPECT_NEAR(GamePlayScript::currentTime, 355.0f, 0.02f);
  EXPECT_EQ(textAt("/Canvas/HUD/TimerPanel/TimeText"), "5 : 55");
  auto events = hs::Analytics::recent();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().first, hs::Analytics::ProgressionStatus::Start);
  EXPECT_EQ(events.back().second, "FirstModeLevel 3");
}

TEST_F(MissionClockTest, TimeUpDialogAppearsOncePerCrossingOfSixtySeconds) {
  startMission(1);
  letIn();
  // The warning threshold is 60 s: 0.9 s leaves 60.1 and no dialog, and another 0.2 s leaves 59.9.
  GamePlayScript::currentTime = 61.0f;
  step(0.9);
  EXPECT_FALSE(shown("/Canvas/TimeUpDialog"));
  step(0.2);  // crosses 60 s
  EXPECT_TRUE(shown("/Canvas/TimeUpDialog"));
  EXPECT_TRUE(GamePlayScript::instance->lessTime);
  at("/Canvas/TimeUpDialog")->setActive(false);
  // The dialog was closed by hand while lessTime stayed true; that flag marks the warning as
  // given, and the clock runs on to 57.9 s.
  step(2);
  EXPECT_FALSE(shown("/Canvas/TimeUpDialog"));  // not again within this stretch
  hs::SettingsStore::setInt("Cash", 500);
  // The extension costs 500 cash and adds 300 s here, 57.9 to 357.9. It also clears lessTime,
  // which lets the next crossing warn again.
  GamePlayScript::instance->Add10Minutes();
  EXPECT_EQ(cash(), 0);
  EXPECT_FALSE(GamePlayScript::instance->lessTime);
  EXPECT_NEAR(GamePlayScript::currentTime, 357.9f, 0.05f);
  GamePlayScript::currentTime = 60.5f;
  step(0.6);
  EXPECT_TRUE(shown("/Canvas/TimeUpDialog"));
}

// The clock coming down to a minute beeps, and the caption under the step line says what it means.
TEST_F(MissionClockTest, AMinuteLeftBeepsWithACaption) {
  startMission(1);
  letIn();
  GamePlayScript::currentTime = 61.0f;
  step(0.9);
  EXPECT_FALSE(shown("/Canvas/HUD/Captions/Box"));
  step(0.2);
  EXPECT_TRUE(GamePlayScript::instance->TimeWarningSound->isPlaying());
  ASSERT_TRUE(shown("/Canvas/HUD/Captions/Box"));
  EXPECT_EQ(textAt("/Canvas/HUD/Captions/Box/Text"), "[Beep beep] One minute left");
  hs::Input::tapKey("J");  // completed while the warning is still up: the fanfare's caption joins it
  frames(1);
  EXPECT_EQ(textAt("/Canvas/HUD/Captions/Box/Text"), "[Beep beep] One minute left\n[Fanfare] Level complete");
}

TEST_F(MissionClockTest, ExtensionNeedsFiveHundredCash) {
  startMission(1);
  letIn();
  GamePlayScript::currentTime = 59.0f;
  frames(1);
  ASSERT_TRUE(shown("/Canvas/TimeUpDialog"));
  // One short of the price: the click is accepted, but neither cash nor clock changes. The dialog
  // stays open and the no-cash notice shows for a moment.
  hs::SettingsStore::setInt("Cash", 499);
  float before = GamePlayScript::currentTime;
  ASSERT_TRUE(at("/Canvas/TimeUpDialog/Panel/CashButton")->getComponent<hs::Button>()->click());
  EXPECT_EQ(cash(), 499);
  EXPECT_FLOAT_EQ(GamePlayScript::currentTime, before);
  EXPECT_TRUE(shown("/Canvas/NoCashImage"));
  EXPECT_TRUE(shown("/Canvas/TimeUpDialog"));
  step(1.6);
  EXPECT_FALSE(shown("/Canvas/NoCashImage"));
}

TEST_F(MissionClockTest, RunningOutOfTimeFailsAndShowsTheDialogThreeSecondsLater) {
  startMission(2);
  letIn();
  hs::SettingsStore::setInt("Cash", 1234);
  GamePlayScript::currentTime = 0.5f;
  // Stepping 0.6 s from 0.5 s carries the clock past zero; the banner comes at once and the dialog
  // replaces it later.
  step(0.6);
  EXPECT_TRUE(GamePlayScript::GameComplete);
  EXPECT_TRUE(shown("/Canvas/FailedBanner"));
  EXPECT_FALSE(shown("/Canvas/Controls"));
  step(2.9);
  EXPECT_FALSE(shown("/Canvas/FailDialog"));
  step(0.2);
  EXPECT_TRUE(shown("/Canvas/FailDialog"));
  EXPECT_FALSE(shown("/Canvas/FailedBanner"));
  EXPECT_EQ(cash(), 1234);
  // Asks whether the key exists, since a failed level must not write it at all, not even as zero.
  EXPECT_FALSE(hs::SettingsStore::hasKey("LevelStars"));
  EXPECT_EQ(hs::Analytics::recent().back().first, hs::Analytics::ProgressionStatus::Fail);
}

TEST_F(MissionClockTest, PauseFreezesClockAndRoutinesUntilResumed) {
  startMission(1);
  letIn();
  // The hint is put up before the pause so that its timed removal is pending when time stops.
  GamePlayScript::instance->ShowText("Hello");
  GamePlayScript::instance->pausebuttonclicked();
  EXPECT_TRUE(shown("/Canvas/PauseDialog"));
  EXPECT_EQ(hs::Time::timeScale(), 0.0f);
  float t = GamePlayScript::currentTime;
  // At time scale 0 these ten seconds move neither the clock nor the hint's removal; after
  // resuming, 2.1 s clear the hint.
  step(10);
  EXPECT_FLOAT_EQ(GamePlayScript::currentTime, t);
  EXPECT_EQ(textAt("/Canvas/HUD/HintLine"), "Hello");
  ASSERT_TRUE(at("/Canvas/PauseDialog/Panel/Resume")->getComponent<hs::Button>()->click());
  EXPECT_FALSE(shown("/Canvas/PauseDialog"));
  EXPECT_EQ(hs::Time::timeScale(), 1.0f);
  step(2.1);
  EXPECT_EQ(textAt("/Canvas/HUD/HintLine"), "");
  EXPECT_LT(GamePlayScript::currentTime, t - 2.0f);
}

TEST_F(MissionClockTest, LevelOutsideTheTimeTableIsNotStarted) {
  // The two numbers just outside the valid levels 1 to 10. Even letIn cannot start such a level,
  // and it does not count as completed either.
  for (int level : {0, 11}) {
    startMission(level);
    EXPECT_TRUE(hs::Log::contains("has no level time"));
    letIn();
    step(1);
    EXPECT_FALSE(GamePlayScript::GameStart) << level;
    EXPECT_FALSE(GamePlayScript::GameComplete) << level;
    // Without clearing, the message logged for level 0 would satisfy the log check for level 11.
    hs::Log::clearHistory();
  }
}

}  // namespace
