#pragma once
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace hs {

// What the command line asks for.
struct LaunchOptions {
  bool headless = false;
  std::string assetsDir;  // --assets DIR; empty: found beside the executable or in the source tree
  std::string dataDir;
  std::vector<std::pair<std::string, std::string>> settings;  // --set NAME=VALUE
  std::string script;
  std::string screenshot;
  double screenshotAfter = 0.0;
  bool help = false;
  // --autoplay MODE LEVEL [--seed N] [--pro]: the autopilot plays the level.
  std::string autoplayMode;
  int autoplayLevel = 0;
  unsigned autoplaySeed = 1;
  bool autoplayPro = false;
  // --pictures: a hidden window runs the --script (which saves pictures) and the game ends.
  bool pictures = false;
};

// Throws std::invalid_argument with a readable message on a bad command line.
LaunchOptions parseLaunchOptions(int argc, char** argv);
std::string launchUsage();

// Configuration, data folder, settings store and services, as every run needs them.
bool bootGame(const LaunchOptions& options);
// The configuration's "screen.width" x "screen.height" (1280 x 720 unless set):
// the headless screen's size and the window's first size.
glm::vec2 configuredScreenSize();
// The scene the game starts at (configuration "startup.scene").
void loadStartScene();
// Runs console commands from the script (or standard input) until the end or `quit`.
int runConsole(const LaunchOptions& options);
void shutdownGame();
// The autopilot plays the chosen level without a window: a line per step, the
// result line last; 0 when the level was completed.
int runAutoplayHeadless(const LaunchOptions& options);

}  // namespace hs
