/*
 * Checks the static helpers that keep progress in the settings store, and the sound manager that
 * outlives scene changes. The store tests write through a helper and read the raw key back, or the
 * reverse, so renaming a key fails here. The sound tests load two scenes in turn and expect the
 * instance from the first to remain in use.
 */
#include "engine/core/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/menus/ChoicemodeSelection.h"
#include "game/state/DatabaseManager.h"
#include "game/state/PrefsManger.h"
#include "game/state/SoundManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using hs::SettingsStore;

// The mode name is a static that the engine reset in the base SetUp does not touch, so it is set
// again here; otherwise a test that switches mode would affect the next one.
class StateTest : public hs::test::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ChoicemodeSelection::choiceModeName = "FirstMode";
  }
};

// The level key is the mode name followed by "C_LevelChoice", so writing SecondMode leaves
// FirstMode at 0 until the mode is switched.
TEST_F(StateTest, LevelKeysFollowTheModeAndCashAdds) {
  EXPECT_EQ(DatabaseManager::GetLevelNo(), 0);
  DatabaseManager::SetLevelNo(4, "SecondMode");
  EXPECT_EQ(SettingsStore::getInt("SecondModeC_LevelChoice"), 4);
  EXPECT_EQ(DatabaseManager::GetLevelNo(), 0);
  ChoicemodeSelection::choiceModeName = "SecondMode";
  EXPECT_EQ(DatabaseManager::GetLevelNo(), 4);
  SettingsStore::setInt("Cash", 250);
  // SetCash adds to the balance instead of replacing it: 250 + 1000 = 1250, and deducting 1500
  // then gives -250.
  DatabaseManager::SetCash(1000);
  EXPECT_EQ(DatabaseManager::GetCash(), 1250);
  DatabaseManager::DeductCash(1500);
  EXPECT_EQ(DatabaseManager::GetCash(), -250);  // callers check the balance first
  EXPECT_EQ(SettingsStore::getInt("T_LevelsThirdMode", 1), 1);
}

// The key number does not follow the index: index 6 maps to Vehicle8Pro and index 11 to
// Vehicle7Pro. Players' saved flags depend on this table, so its order must stay.
TEST_F(StateTest, ProFlagsUseTheirFixedKeys) {
  const char* keys[] = {"Vehicle1Pro",  "Vehicle2Pro", "Vehicle3Pro", "Vehicle4Pro",  "Vehicle5Pro",
                        "Vehicle6Pro",  "Vehicle8Pro", "Vehicle9Pro", "Vehicle12Pro", "Vehicle14Pro",
                        "Vehicle11Pro", "Vehicle7Pro", "Vehicle13Pro"};
  for (int i = 0; i < 13; ++i) {
    PrefsManger::SetVehicleStatus(i, 1);
    EXPECT_EQ(SettingsStore::getInt(keys[i]), 1) << i;
  }
  // Indexes just outside 0 to 12 must be ignored without creating a key.
  size_t before = SettingsStore::keys().size();
  PrefsManger::SetVehicleStatus(13, 1);
  PrefsManger::SetVehicleStatus(-1, 1);
  EXPECT_EQ(SettingsStore::keys().size(), before);
  EXPECT_FALSE(SettingsStore::hasKey("Vehicle10Pro"));
}

TEST_F(StateTest, SoundManagerFirstRunAndSingleInstanceAcrossScenes) {
  ASSERT_TRUE(hs::SceneManager::loadScene("GamePlay"));
  frames(1);
  SoundManager* first = SoundManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(SettingsStore::getFloat("sound"), 1.0f);
  EXPECT_EQ(SettingsStore::getInt("firstTime"), 1);
  EXPECT_TRUE(first->MainMenuSound->isPlaying());
  EXPECT_FLOAT_EQ(first->MainMenuSound->volume, 1.0f);
  ASSERT_TRUE(hs::SceneManager::loadScene("MainMenu"));
  frames(1);
  // The second scene must not leave a manager of its own beside the surviving one.
  EXPECT_EQ(hs::SceneManager::findObjectsOfType<SoundManager>(true).size(), 1u);
  EXPECT_EQ(SoundManager::Instance(), first);
  first->CraneSoundFun();
  float t0 = first->CraneSound->time();
  // Half a second of play separates the two calls, so a restart would put the time back near zero
  // and fail the check below.
  step(0.5);
  first->CraneSoundFun();  // already playing: not restarted
  EXPECT_GT(first->CraneSound->time(), t0 + 0.4f);
  EXPECT_EQ(std::count_if(hs::Log::history().begin(), hs::Log::history().end(),
                          [](const hs::LogLine& l) { return l.text == "CraneSoundFun"; }),
            1);
}

}  // namespace

namespace {

// The mission scene's buttons play the click on the sound manager that survived from an earlier scene.
TEST_F(StateTest, BindingsToTheSoundManagerReachTheSurvivingOne) {
  ASSERT_TRUE(hs::SceneManager::loadScene("MainMenu"));
  frames(1);
  SoundManager* first = SoundManager::Instance();
  ASSERT_TRUE(hs::SceneManager::loadScene("GamePlay"));
  frames(1);
  ASSERT_EQ(SoundManager::Instance(), first);
  // Drops messages from loading the scenes, so only those from opening the dialog and clicking are
  // searched.
  hs::Log::clearHistory();
  at("/Canvas/TimeUpDialog")->setActive(true);
  ASSERT_TRUE(at("/Canvas/TimeUpDialog/Panel/GiveUpButton")->getComponent<hs::Button>()->click());
  for (const auto& line : hs::Log::history())
    EXPECT_EQ(line.text.find("target object is missing"), std::string::npos) << line.text;
  EXPECT_TRUE(first->audioSource->isPlaying());
}

}  // namespace
