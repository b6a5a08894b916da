/*
 * Gives the menu tests a known start and short helpers for reaching scene objects by path. SetUp
 * puts the static run state, the network setting and the reward clock to fixed values, because
 * statics would otherwise carry over from one test to the next; TearDown gives the clock back. The
 * helpers build on one another: shown, textAt and click go through object or on, so a mistyped
 * path throws and does not pass for something hidden.
 */
#pragma once
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/services/DailyRewards.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menus/ChoicemodeSelection.h"
#include "game/menus/ProController.h"
#include "game/menus/VehicleSelectionScript.h"
#include "tests/support/EngineFixture.h"

// Plays the game's real menu scenes, with the run state of a fresh start and
// the daily rewards' clock on a fixed date.
class MenuFixture : public hs::test::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    hs::Application::reset();
    hs::Config::set("network.reachability", "local");
    ChoicemodeSelection::choiceModeName = "FirstMode";
    ChoicemodeSelection::ischoicemode = false;
    ChoicemodeSelection::modenum = 0;
    ChoicemodeSelection::totalLevelCount = 0;
    ProController::PreviousNum = 0;
    VehicleSelectionScript::isProVehicle = false;
    hs::DailyRewards::setToday(*hs::CalendarDate::parse("2026-05-01"));
  }
  void TearDown() override {
    hs::DailyRewards::useSystemClock();
    hs::Config::set("network.reachability", "local");
    hs::Application::reset();
    EngineFixture::TearDown();
  }

  static void load(const std::string& scene) {
    // A fatal assertion leaves this helper but not the test that called it.
    ASSERT_TRUE(hs::SceneManager::loadScene(scene)) << scene;
    frames(1);
  }
  // The level selection opened on the grid of a mode, as after its continue button.
  static void openGrid(const std::string& mode = "FirstMode") {
    ChoicemodeSelection::choiceModeName = mode;
    // Both statics must be set before the load, which reads them to choose between grid and mode
    // panel.
    ChoicemodeSelection::ischoicemode = true;
    load("LevelSelection");
  }
  static std::string activeScene() {
    hs::Scene* s = hs::SceneManager::activeScene();
    return s ? s->name : "";
  }

  static hs::GameObject& object(const std::string& path) {
    hs::GameObject* o = at(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }
  template <class T>
  static T& on(const std::string& path) {
    T* c = object(path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component at " + path);
    return *c;
  }
  static bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
  static std::string textAt(const std::string& path) { return on<hs::Text>(path).text; }
  static bool click(const std::string& path) { return on<hs::Button>(path).click(); }
  // Reads the button's own flag and says nothing about whether it is visible.
  static bool clickable(const std::string& path) { return on<hs::Button>(path).interactable; }
  // A missing key and a stored 0 look alike here; tests that must tell them apart use hasKey.
  static int pref(const std::string& key) { return hs::SettingsStore::getInt(key, 0); }
  static int cash() { return pref("Cash"); }
};
