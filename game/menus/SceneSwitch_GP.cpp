/*
 * Prepares the run from the first scene: analytics gets its data folder, the stored steering mode
 * is applied, and the main menu is scheduled.
 */
#include "game/menus/SceneSwitch_GP.h"

#include "engine/core/Describe.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/services/Analytics.h"
#include "game/menus/SteeringMode.h"

void SceneSwitch_GP::start() {
  hs::Analytics::initialize(hs::Application::dataFolder());
  // The driving package starts on its own default; the player's saved choice wins.
  applyStoredSteeringMode();
  // The time field is only the default handed to the configuration lookup. The method is named by
  // a string, so renaming it means changing this text too.
  invoke("LoadMainMenu", static_cast<float>(hs::Config::getNumber("startup.delay", time)));
}

void SceneSwitch_GP::LoadMainMenu() { hs::SceneManager::loadScene("MainMenu"); }

namespace {
const bool registered = hs::describe<SceneSwitch_GP>("SceneSwitch_GP")
                            .field("time", &SceneSwitch_GP::time)
                            .field("scene", &SceneSwitch_GP::scene)
                            .op("LoadMainMenu", &SceneSwitch_GP::LoadMainMenu)
                            .done();
}
