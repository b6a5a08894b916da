#include "app/GameBoot.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "app/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Config.h"
#include "engine/platform/KeyBindings.h"
#include "engine/platform/Log.h"
#include "engine/services/Analytics.h"
#include "engine/store/SettingsStore.h"
#include "game/menus/PlayerOptions.h"

namespace hs {

std::string launchUsage() {
  return "usage: heavysite [--headless] [--data-dir DIR] [--set NAME=VALUE]... [--script FILE]\n"
         "                 [--screenshot FILE --after SECONDS]\n"
         "                 [--autoplay MODE LEVEL [--seed N] [--pro]]\n";
}

LaunchOptions parseLaunchOptions(int argc, char** argv) {
  LaunchOptions o;
  auto value = [&](int& i) -> std::string {
    if (i + 1 >= argc) throw std::invalid_argument(std::string(argv[i]) + " needs a value");
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") o.headless = true;
    else if (a == "--data-dir") o.dataDir = value(i);
    else if (a == "--script") o.script = value(i);
    else if (a == "--screenshot") o.screenshot = value(i);
    else if (a == "--after") o.screenshotAfter = std::stod(value(i));
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--autoplay") {
      o.autoplayMode = value(i);
      o.autoplayLevel = std::stoi(value(i));
    } else if (a == "--seed") o.autoplaySeed = static_cast<unsigned>(std::stoul(value(i)));
    else if (a == "--pro") o.autoplayPro = true;
    else if (a == "--set") {
      std::string kv = value(i);
      size_t eq = kv.find('=');
      if (eq == std::string::npos || eq == 0) throw std::invalid_argument("--set needs NAME=VALUE, got " + kv);
      o.settings.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
    } else {
      throw std::invalid_argument("unknown option " + a);
    }
  }
  return o;
}

glm::vec2 configuredScreenSize() {
  return {std::max(1.0, Config::getNumber("screen.width", 1280)), std::max(1.0, Config::getNumber("screen.height", 720))};
}

namespace {

// The actions a player may rebind, with the bindings saved in the store.
void loadKeyBindings() {
  KeyBindings::setActions(Assets::exists("controls") ? KeyBindings::actionsFrom(Assets::read("controls"))
                                                          : std::vector<KeyBindings::Action>{});
}

}  // namespace

bool bootGame(const LaunchOptions& options) {
  if (!Config::load(HS_CONFIG_NAME)) return false;
  for (const auto& [k, v] : options.settings) Config::set(k, v);
  // Headless runs lay the screen out at this size; a window starts at it.
  Application::setScreenSize(configuredScreenSize());
  std::string folder = options.dataDir.empty() ? Application::defaultDataFolder() : options.dataDir;
  if (!Application::setDataFolder(folder)) return false;
  SettingsStore::open(Application::dataFolder() + "/settings.db");
  loadKeyBindings();
  PlayerOptions::applyStored();
  Analytics::initialize(Application::dataFolder());
  return true;
}

void loadStartScene() { SceneManager::loadScene(Config::getString("startup.scene", "Splash")); }

int runConsole(const LaunchOptions& options) {
  std::ifstream file;
  if (!options.script.empty()) {
    file.open(options.script);
    if (!file) {
      Log::error("Cannot read script " + options.script);
      return 2;
    }
  }
  std::istream& in = options.script.empty() ? std::cin : file;
  Console console;
  console.onFirstCommandNotLoad = loadStartScene;
  for (std::string line; !console.quitRequested() && std::getline(in, line);) {
    std::string answer = console.execute(line);
    if (!answer.empty()) std::cout << answer << std::endl;
  }
  return 0;
}

void shutdownGame() {
  Engine::get().reset();
  SettingsStore::close();
}

}  // namespace hs
