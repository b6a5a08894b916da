/*
 * Base for the mission tests: it resets the shared statics, picks a mode and level, loads the
 * scene and offers short readers for its state. Call startMission before letIn or the path
 * readers, as they rely on the loaded scene.
 */
#pragma once
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/services/Analytics.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/ChoicemodeSelection.h"
#include "game/mission/GamePlayScript.h"
#include "tests/support/EngineFixture.h"

// Plays the real "GamePlay" scene of the game's assets.
class MissionFixture : public hs::test::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // These statics outlive a scene, so values left by one test would leak into the next unless
    // set here.
    ChoicemodeSelection::choiceModeName = "FirstMode";
    ChoicemodeSelection::modenum = 0;
    ChoicemodeSelection::ischoicemode = false;
    ChoicemodeSelection::totalLevelCount = 10;
    GamePlayScript::GameStart = GamePlayScript::GameComplete = false;
    GamePlayScript::currentTime = 0;
  }

  // Mode and level are written before the load, for example "SecondModeC_LevelChoice" = 4, so the
  // scene finds them when it starts; the one frame lets its scripts run. After another scene load,
  // take GamePlayScript::instance again instead of keeping this reference.
  GamePlayScript& startMission(const std::string& mode, int modeIndex, int level) {
    ChoicemodeSelection::choiceModeName = mode;
    ChoicemodeSelection::modenum = modeIndex;
    hs::SettingsStore::setInt(mode + "C_LevelChoice", level);
    EXPECT_TRUE(hs::SceneManager::loadScene("GamePlay"));
    frames(1);
    return *GamePlayScript::instance;
  }
  GamePlayScript& startMission(int level) { return startMission("FirstMode", 0, level); }

  // Lets the player in, as the objective dialog's OK does.
  void letIn() { GamePlayScript::instance->GameStartFun(); }

  // A missing object fails the test with its path and yields "". An object that exists must carry
  // a Text component.
  static std::string textAt(const std::string& path) {
    auto* o = at(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->getComponent<hs::Text>()->text : "";
  }
  // An active object under an inactive parent counts as hidden. A wrong path is reported as a
  // failure, so it cannot pass quietly as "not shown".
  static bool shown(const std::string& path) {
    auto* o = at(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  static int cash() { return hs::SettingsStore::getInt("Cash", 0); }
};
