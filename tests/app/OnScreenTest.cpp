// Every level's machine and its tool are on the screen and uncovered by any
// control, in the driving view and in the work view, at the screen shapes of
// phones, tablets and wide monitors.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"

namespace {

using nlohmann::json;

struct Level {
  std::string mode;
  int modeIndex, number;
};

std::vector<Level> everyLevel() {
  std::vector<Level> levels;
  const std::array<std::string, 3> modes = {"FirstMode", "SecondMode", "ThirdMode"};
  for (int m = 0; m < 3; ++m)
    for (int n = 1; n <= 10; ++n) levels.push_back({modes[m], m, n});
  return levels;
}

// Starts the level and lets the machine settle in the driving view, past the
// few seconds a hint hand may point across the screen.
std::string startLevel(const Level& l) {
  return "setpref int " + l.mode + "C_LevelChoice " + std::to_string(l.number) +
         "\nset ChoicemodeSelection.choiceModeName " + l.mode + "\nset ChoicemodeSelection.modenum " +
         std::to_string(l.modeIndex) +
         "\nload GamePlay\nframes 1\nstep 6\nclick /Canvas/ObjectiveDialog/Panel/OkButton\nstep 4\n";
}

struct Machine {
  std::string path, tool;
};

// The machine and tool of every level, as the console's vehicle answer names them.
std::vector<Machine> machines() {
  std::string script;
  for (const Level& l : everyLevel()) script += startLevel(l) + "vehicle\n";
  std::vector<Machine> found;
  for (const json& a : hs::test::runGameScript(script, hs::test::freshDataFolder("onscreen-machines")))
    if (a.contains("tool")) found.push_back({a["path"], a["tool"].is_string() ? a["tool"].get<std::string>() : ""});
  return found;
}

class OnScreen : public ::testing::TestWithParam<std::array<int, 2>> {};

TEST_P(OnScreen, EveryMachineAndToolShowsUncoveredInBothViews) {
  static const std::vector<Machine> all = machines();
  const std::vector<Level> levels = everyLevel();
  ASSERT_EQ(all.size(), levels.size());
  std::string script;
  for (size_t i = 0; i < levels.size(); ++i) {
    ASSERT_FALSE(all[i].tool.empty()) << all[i].path << " declares no tool";
    std::string look = "onscreen " + all[i].path + "\nonscreen " + all[i].tool + "\n";
    script += startLevel(levels[i]) + look + "key C\nstep 2.5\n" + look + "field " + all[i].path +
              " WorkView.workShowsBody\n";
  }
  auto [w, h] = GetParam();
  std::vector<json> answers = hs::test::runGameScript(
      script, hs::test::freshDataFolder("onscreen"),
      {"--set", "screen.width=" + std::to_string(w), "--set", "screen.height=" + std::to_string(h)});
  std::vector<json> views, showsBody;
  for (const json& a : answers) {
    ASSERT_FALSE(a.contains("error")) << a.dump();
    if (a.contains("inView")) views.push_back(a);
    if (a.contains("value")) showsBody.push_back(a["value"]);
  }
  ASSERT_EQ(views.size(), 4 * levels.size());
  ASSERT_EQ(showsBody.size(), levels.size());
  for (size_t i = 0; i < views.size(); ++i) {
    const Level& l = levels[i / 4];
    bool work = i % 4 >= 2, body = i % 2 == 0;
    std::string what =
        l.mode + " " + std::to_string(l.number) + (work ? " work view: " : " follow view: ") + views[i].dump();
    // A tower crane's work view looks down at the hook from beside the jib, high above the crane's foot.
    if (!(work && body && showsBody[i / 4] == false)) {
      EXPECT_TRUE(views[i]["inView"].get<bool>()) << what;
    }
    EXPECT_TRUE(views[i]["coveredBy"].is_null()) << what;
  }
}

// 16:9, 4:3, 19.5:9 and 21:9.
INSTANTIATE_TEST_SUITE_P(Aspects, OnScreen,
                         ::testing::Values(std::array<int, 2>{1280, 720}, std::array<int, 2>{1024, 768},
                                           std::array<int, 2>{2340, 1080}, std::array<int, 2>{2560, 1080}));

}  // namespace
