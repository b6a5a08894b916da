/*
 * Tests the ways out of a mission: next level, selection, main menu, restart, skip, and the video
 * and rating rewards. The scene-changing buttons act in two stages: settings and flags change at
 * once, and the new scene is active once 2.1 s have been stepped. Tests therefore check stored
 * values first, then step and check the active scene.
 */
#include "tests/game/mission/MissionFixture.h"

namespace {

class MissionScenesTest : public MissionFixture {
protected:
  static std::string activeScene() { return hs::SceneManager::activeScene()->name; }
};

TEST_F(MissionScenesTest, NextPlaysTheFollowingLevelAtOnce) {
  ChoicemodeSelection::totalLevelCount = 10;
  GamePlayScript& g = startMission(4);
  g.NextClicked();
  EXPECT_TRUE(shown("/Canvas/Loading"));
  // The next level number is stored before the scene changes, since the reloaded mission reads it
  // to choose its level.
  EXPECT_EQ(hs::SettingsStore::getInt("FirstModeC_LevelChoice"), 5);
  step(2.1);
  EXPECT_EQ(activeScene(), "GamePlay");
  EXPECT_TRUE(ChoicemodeSelection::ischoicemode);
  EXPECT_EQ(textAt("/Canvas/HUD/LevelPanel/LevelText"), "Level5");
  EXPECT_NE(at("/Level5"), nullptr);
}

TEST_F(MissionScenesTest, NextAfterTheLastLevelReturnsToTheSelection) {
  ChoicemodeSelection::totalLevelCount = 10;
  ChoicemodeSelection::ischoicemode = true;
  startMission(10).NextClicked();
  // 11 is past the 10 levels of the mode, so the selection is loaded instead of a mission and
  // ischoicemode is cleared.
  EXPECT_EQ(hs::SettingsStore::getInt("FirstModeC_LevelChoice"), 11);
  step(2.1);
  EXPECT_EQ(activeScene(), "LevelSelection");
  EXPECT_FALSE(ChoicemodeSelection::ischoicemode);
}

TEST_F(MissionScenesTest, ThirdModeWithTenOpenLevelsGoesHome) {
  GamePlayScript& g = startMission("ThirdMode", 2, 3);
  // Level 3 is not the last, so it is totalLevels at 10 in ThirdMode that sends the player home.
  g.totalLevels = 10;
  g.NextClicked();
  step(2.1);
  EXPECT_EQ(activeScene(), "MainMenu");
}

TEST_F(MissionScenesTest, RestartAndHomeWorkFromThePausedGame) {
  GamePlayScript& g = startMission(2);
  g.pausebuttonclicked();
  ASSERT_TRUE(at("/Canvas/PauseDialog/Panel/Restart")->getComponent<hs::Button>()->click());
  // Pausing set the scale to 0; it must be back at 1 for the timed scene change to proceed.
  EXPECT_EQ(hs::Time::timeScale(), 1.0f);
  step(2.1);
  EXPECT_EQ(activeScene(), "GamePlay");
  EXPECT_EQ(textAt("/Canvas/HUD/LevelPanel/LevelText"), "Level2");
  ChoicemodeSelection::ischoicemode = true;
  // Goes through instance again because the restart replaced the scene that g came from.
  GamePlayScript::instance->pausebuttonclicked();
  ASSERT_TRUE(at("/Canvas/PauseDialog/Panel/Home")->getComponent<hs::Button>()->click());
  EXPECT_FALSE(ChoicemodeSelection::ischoicemode);
  step(2.1);
  EXPECT_EQ(activeScene(), "MainMenu");
}

TEST_F(MissionScenesTest, SkipOpensTheNextLevelWithoutPaying) {
  ChoicemodeSelection::totalLevelCount = 10;
  hs::SettingsStore::setInt("T_LevelsFirstMode", 10);
  startMission(10).SkipLevelOnVideo();
  // Skipping level 10 stores 11, one past the count, but opens no mode and awards no star or cash;
  // those need a real finish.
  EXPECT_EQ(hs::SettingsStore::getInt("T_LevelsFirstMode"), 11);
  EXPECT_EQ(cash(), 0);
  EXPECT_FALSE(hs::SettingsStore::hasKey("LevelStars"));
  EXPECT_FALSE(hs::SettingsStore::hasKey("SecondModeUnlcoked"));
}

TEST_F(MissionScenesTest, VideoVehicleUnlockStoresOwnershipAndTellsSubscribers) {
  startMission(1);
  int raised = 0;
  int id = GamePlayScript::OnProWatchVideoVehicle.add([&] { ++raised; });
  GamePlayScript::instance->UnlockVehicleOnRewardedVideo();
  // The handler captures the local raised by reference and the event is static, so it must be
  // removed before this test returns.
  GamePlayScript::OnProWatchVideoVehicle.remove(id);
  EXPECT_EQ(hs::SettingsStore::getInt("Vehicle5Status"), 1);
  EXPECT_EQ(hs::SettingsStore::getInt("Vehicle6Pro"), 1);
  EXPECT_EQ(raised, 1);
}

TEST_F(MissionScenesTest, RateOpensTheStorePageOfTheGame) {
  startMission(1).LikeClicked();
  // Guards the back() below, which is undefined on an empty list.
  ASSERT_FALSE(hs::Application::openedUrls().empty());
  EXPECT_EQ(hs::Application::openedUrls().back(), "market://details?id=" + hs::Application::identifier());
  EXPECT_EQ(hs::SettingsStore::getInt("AlreadyRated"), 1);
}

}  // namespace
