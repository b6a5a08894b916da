// Every level with an autopilot plan is played to its end by the autopilot,
// headless, under three seeds' noise and once with the pro machine. A level
// must be completed inside its time, and must take a real share of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"

namespace {

// One run of the game: the level, the seed of its noise, and whether the pro machine is used.
struct Play {
  std::string mode;
  int level;
  unsigned seed;
  bool pro;
};

// Gives names such as FirstMode_3_seed2 and FirstMode_3_pro. Test names must be unique, and the
// pro form leaves the seed out, so a level can have only one pro run.
std::string PrintToString(const Play& p) {
  return p.mode + "_" + std::to_string(p.level) + (p.pro ? "_pro" : "_seed" + std::to_string(p.seed));
}

std::vector<Play> plays() {
  std::vector<Play> out;
  for (const char* mode : {"FirstMode", "SecondMode", "ThirdMode"})
    for (int level = 1; level <= 10; ++level) {
      auto plan =
          std::filesystem::path(HS_ASSETS_DIR) / "autoplay" / mode / ("Level" + std::to_string(level) + ".json");
      // A level without a plan file gets no test; one with a plan gets four.
      if (!std::filesystem::exists(plan)) continue;
      for (unsigned seed : {1u, 2u, 3u}) out.push_back({mode, level, seed, false});
      out.push_back({mode, level, 4u, true});
    }
  return out;
}

class AutoplayLevelsTest : public ::testing::TestWithParam<Play> {};

TEST_P(AutoplayLevelsTest, CompletesInsideTheLevelTime) {
  const Play& p = GetParam();
  std::vector<std::string> args = {"--headless",
                                   "--data-dir",
                                   hs::test::freshDataFolder("autoplay"),
                                   "--autoplay",
                                   p.mode,
                                   std::to_string(p.level),
                                   "--seed",
                                   std::to_string(p.seed)};
  if (p.pro) args.push_back("--pro");
  // Stays -1 unless the run writes it, so an exit code that was never set fails the check for 0.
  int exitCode = -1;
  std::vector<nlohmann::json> lines = hs::test::runGame(args, &exitCode);
  ASSERT_FALSE(lines.empty());
  // The closing result is the last line printed; the step reports come before it.
  const nlohmann::json& result = lines.back();
  int steps = 0;
  // The default keeps lines without this key from throwing, and each match adds 1.
  for (const auto& l : lines) steps += l.value("autoplay", "") == "step";
  EXPECT_GT(steps, 0);
  ASSERT_EQ(result.value("autoplay", ""), "complete") << result.dump();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(result["mode"], p.mode);
  EXPECT_EQ(result["level"], p.level);
  EXPECT_EQ(result["seed"], p.seed);
  double used = result["timeUsed"], levelTime = result["levelTime"];
  EXPECT_LE(used, levelTime);
  // A level of 300 seconds, for example, must take at least 60.
  EXPECT_GE(used, levelTime / 5) << "a level this quick is over before it starts";
}

// The list of plays is built when the tests are registered, so the plan files must be in place
// before the program starts.
INSTANTIATE_TEST_SUITE_P(Levels, AutoplayLevelsTest, ::testing::ValuesIn(plays()),
                         [](const auto& info) { return PrintToString(info.param); });

}  // namespace
