/*
 * Turns the command line into LaunchOptions, boots the game from them, runs console commands
 * without a window and shuts the game down. The calls build on each other: options are parsed
 * first, bootGame then sets up assets, configuration, data folder and settings store, and only
 * after that can a scene be loaded or a console run. Apart from the options, the functions pass
 * little to each other; they share state through process-wide classes such as Config, Application
 * and SettingsStore. Command line mistakes are thrown as std::invalid_argument, while boot
 * failures come back as false.
 */
#include "app/GameBoot.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/device/KeyBindings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Config.h"
#include "engine/platform/Log.h"
#include "engine/services/Analytics.h"
#include "engine/store/SettingsStore.h"
#include "game/menus/PlayerOptions.h"

namespace hs {

// Written by hand, so an option added to parseLaunchOptions has to be added here too.
std::string launchUsage() {
  return "usage: heavysite [--headless] [--assets DIR] [--data-dir DIR] [--set NAME=VALUE]... [--script FILE]\n"
         "                 [--screenshot FILE --after SECONDS]\n"
         "                 [--autoplay MODE LEVEL [--seed N] [--pro]]\n"
         "                 [--pictures --script FILE]\n";
}

namespace {

// Bad numbers on the command line are usage errors (exit code 2), never a
// wrap or an exception that ends the process. They read as the console reads them.
template <class T>
T numberIn(const std::string& text, const std::string& option, T low, T high, const std::string& kind) {
  // Text that does not parse and a number out of range both fall through to the message below; NaN
  // does too, as it fails both comparisons. `--seed -1` gives "--seed needs a whole number from 0
  // to 4294967295, got -1".
  try {
    T n = Console::number<T>(text);
    if (n >= low && n <= high) return n;
  } catch (const std::exception&) {}
  std::ostringstream message;
  message << option << " needs " << kind << " from " << low << " to " << high << ", got " << text;
  throw std::invalid_argument(message.str());
}

double seconds(const std::string& text) {
  // The screenshot run plays this much game time at most, as the console's `step` does.
  return numberIn<double>(text, "--after", 0, Console::kMaxRunSeconds, "seconds");
}

// Works in long long so that the limits of both int and unsigned fit; callers narrow the result
// only after the range check.
long long wholeNumber(const std::string& text, const std::string& option, long long low, long long high) {
  return numberIn<long long>(text, option, low, high, "a whole number");
}

}  // namespace

LaunchOptions parseLaunchOptions(int argc, char** argv) {
  LaunchOptions o;
  // Advances the loop's own index, so the value is not read again as an option. The error is built
  // before the step and therefore names the option itself.
  auto value = [&](int& i) -> std::string {
    if (i + 1 >= argc) throw std::invalid_argument(std::string(argv[i]) + " needs a value");
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") o.headless = true;
    else if (a == "--assets") o.assetsDir = value(i);
    else if (a == "--data-dir") o.dataDir = value(i);
    else if (a == "--script") o.script = value(i);
    else if (a == "--screenshot") o.screenshot = value(i);
    else if (a == "--after") o.screenshotAfter = seconds(value(i));
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--autoplay") {
      // Takes two values in a row, and separate statements fix their order: for `--autoplay
      // FirstMode 3` the first call yields the mode and the second the level.
      o.autoplayMode = value(i);
      o.autoplayLevel = static_cast<int>(wholeNumber(value(i), "--autoplay LEVEL", 1, 1000));
    } else if (a == "--seed") o.autoplaySeed = static_cast<unsigned>(wholeNumber(value(i), a, 0, UINT_MAX));
    else if (a == "--pro") o.autoplayPro = true;
    else if (a == "--pictures") o.pictures = true;
    else if (a == "--set") {
      std::string kv = value(i);
      // Splits at the first '=', so the value may hold more of them: `a=b=c` sets a to "b=c". `a=`
      // gives an empty value, while `=b` has no name and is refused.
      size_t eq = kv.find('=');
      if (eq == std::string::npos || eq == 0) throw std::invalid_argument("--set needs NAME=VALUE, got " + kv);
      o.settings.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
    } else {
      throw std::invalid_argument("unknown option " + a);
    }
  }
  return o;
}

// Needs the configuration loaded. Each side is at least 1, so a zero or negative setting still
// gives a usable size.
glm::vec2 configuredScreenSize() {
  return {std::max(1.0, Config::getNumber("screen.width", 1280)),
          std::max(1.0, Config::getNumber("screen.height", 720))};
}

namespace {

// The actions a player may rebind, with the bindings saved in the store.
void loadKeyBindings() {
  // Without a "controls" asset the list of actions is empty, which is not an error.
  KeyBindings::setActions(Assets::exists("controls") ? KeyBindings::actionsFrom(Assets::read("controls"))
                                                     : std::vector<KeyBindings::Action>{});
}

}  // namespace

// Stops at the first step that fails and returns false; the steps already done are not undone.
bool bootGame(const LaunchOptions& options) {
  // With an error code the filesystem calls below do not throw: an unreadable link yields an empty
  // path, and a missing directory simply counts as none.
  std::error_code ec;
  std::string assets = Assets::locate(options.assetsDir, std::filesystem::read_symlink("/proc/self/exe", ec).string());
  if (!std::filesystem::is_directory(assets, ec)) {
    Log::error("No assets directory at " + assets);
    return false;
  }
  Assets::setDirectory(assets);
  if (!Config::load(HS_CONFIG_NAME)) return false;
  // Applied after the file is loaded, so the command line wins, and before the screen size is
  // read, so `--set screen.width=800` takes effect in this run.
  for (const auto& [k, v] : options.settings) Config::set(k, v);
  // Headless runs lay the screen out at this size; a window starts at it.
  Application::setScreenSize(configuredScreenSize());
  std::string folder = options.dataDir.empty() ? Application::defaultDataFolder() : options.dataDir;
  if (!Application::setDataFolder(folder)) return false;
  // The path is built from the folder Application holds, so this has to follow setDataFolder. The
  // key bindings come after it because they are saved in this store.
  SettingsStore::open(Application::dataFolder() + "/settings.db");
  loadKeyBindings();
  PlayerOptions::applyStored();
  Analytics::initialize(Application::dataFolder());
  return true;
}

void loadStartScene() { SceneManager::loadScene(Config::getString("startup.scene", "Splash")); }

// Returns 2 only for an unreadable script. Answers are printed but not inspected, so a command
// that answers with an error leaves the exit code at 0.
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
  // A script that begins with `load` chooses its own scene, and the start scene is not loaded
  // ahead of it.
  console.onFirstCommandNotLoad = loadStartScene;
  // Quit is tested before the next read, so after `quit` the loop does not wait for another line
  // on standard input.
  for (std::string line; !console.quitRequested() && std::getline(in, line);) {
    std::string answer = console.execute(line);
    Log::flush();  // what the command logged comes out beside its answer
    // std::endl flushes, so a program reading through a pipe gets each answer at once.
    if (!answer.empty()) std::cout << answer << std::endl;
  }
  return 0;
}

// The engine is reset while the store is still open; the store is closed last.
void shutdownGame() {
  Engine::get().reset();
  SettingsStore::close();
}

}  // namespace hs
