// Shared by the benchmark programs: the game booted into a fresh data folder,
// and the levels and screens played through the console as a player reaches
// them (the same commands the test scripts use).
#pragma once
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Console.h"
#include "app/GameBoot.h"

namespace bench {

struct Level {
  std::string mode;  // "FirstMode", "SecondMode", "ThirdMode"
  int modeIndex;
  int number;  // 1-based
  std::string name() const { return mode + "/" + std::to_string(number); }
};

inline std::vector<Level> allLevels() {
  std::vector<Level> out;
  const char* modes[] = {"FirstMode", "SecondMode", "ThirdMode"};
  for (int m = 0; m < 3; ++m)
    for (int n = 1; n <= 10; ++n) out.push_back({modes[m], m, n});
  return out;
}

inline hs::Console& console() {
  static hs::Console c;
  return c;
}

// Runs console lines; an error answer aborts the benchmark run (a bench that
// quietly measures a broken set-up would tell lies).
inline nlohmann::json run(const std::string& line) {
  std::string answer = console().execute(line);
  if (answer.empty()) return nullptr;
  nlohmann::json j = nlohmann::json::parse(answer);
  if (j.is_object() && j.contains("error")) {
    fprintf(stdout, "bench: '%s' failed: %s\n", line.c_str(), answer.c_str());
    std::exit(1);
  }
  return j;
}

// Configuration, settings store and services in a data folder of our own,
// booted once per process. The log still goes to standard error as in play
// (its cost is part of a frame): run the benchmarks with 2>FILE.
inline void boot() {
  static bool booted = [] {
    std::string dir =
        (std::filesystem::temp_directory_path() / ("heavysite-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    hs::LaunchOptions o;
    o.dataDir = dir;
    if (!hs::bootGame(o)) {
      fprintf(stdout, "bench: the game did not boot\n");
      std::exit(1);
    }
    run("load MainMenu");  // the console's first command: no start-up scene behind it
    return true;
  }();
  (void)booted;
}

// A click the control must take (a covered or hidden control would leave the
// bench on the wrong screen).
inline void click(const std::string& path) {
  if (!run("click " + path).value("clicked", false)) {
    fprintf(stdout, "bench: %s did not take the click\n", path.c_str());
    std::exit(1);
  }
}

// An interstitial or video on screen is closed as a player closes it (the
// screens under it are what is measured).
inline void closeAds() { console().execute("ad close"); }

// The level's mission scene with the briefing dismissed: OK clicked, the
// clock running, the machine's controls on screen.
inline void startLevel(const Level& level) {
  boot();
  run("setpref int " + level.mode + "C_LevelChoice " + std::to_string(level.number));
  run("set ChoicemodeSelection.choiceModeName " + level.mode);
  run("set ChoicemodeSelection.modenum " + std::to_string(level.modeIndex));
  run("set ChoicemodeSelection.ischoicemode true");
  run("set ChoicemodeSelection.totalLevelCount 10");
  run("load GamePlay");
  run("frames 1");
  run("step 5");  // the objective types itself out; a long one takes longer
  closeAds();
  const std::string ok = "/Canvas/ObjectiveDialog/Panel/OkButton";
  bool clicked = run("click " + ok).value("clicked", false);
  for (int i = 0; i < 20 && !clicked; ++i) {
    run("step 0.5");
    clicked = run("click " + ok).value("clicked", false);
  }
  if (!clicked) click(ok);  // reports and stops
  run("frames 2");
}

// Where the active machine is, or null when the level has none that drives.
inline nlohmann::json vehicle() {
  std::string answer = console().execute("vehicle");
  nlohmann::json j = nlohmann::json::parse(answer);
  return j.contains("error") ? nlohmann::json(nullptr) : j;
}

}  // namespace bench
