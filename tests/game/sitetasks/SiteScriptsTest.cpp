#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/RunGame.h"

namespace {

using nlohmann::json;

struct Expectation {
  size_t answer;     // index of the command's answer
  std::string line;  // the command, for the message
  std::string key;   // the answer's field ("value" when the line names none)
  json value;
};

// Commands answer one line each; "#= [key] value" after a command states
// what its answer must hold.
std::vector<Expectation> expectationsOf(const std::string& script) {
  std::vector<Expectation> out;
  std::istringstream in(script);
  std::string line;
  size_t answer = 0;
  while (std::getline(in, line)) {
    std::string command = line.substr(0, line.find('#'));
    if (command.find_first_not_of(" \t") == std::string::npos) continue;
    size_t mark = line.find("#=");
    if (mark != std::string::npos) {
      std::istringstream stated(line.substr(mark + 2));
      std::string first, rest;
      stated >> first;
      std::getline(stated, rest);
      size_t a = rest.find_first_not_of(' ');
      rest = a == std::string::npos ? "" : rest.substr(a);
      Expectation e{answer, command, "value", json()};
      if (rest.empty()) e.value = json::parse(first);
      else e.key = first, e.value = json::parse(rest);
      out.push_back(e);
    }
    ++answer;
  }
  return out;
}

class SiteScriptsTest : public ::testing::TestWithParam<const char*> {};

std::string scriptName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  return name.substr(5, name.find('.') - 5);  // "site_" off, the extension off
}

TEST_P(SiteScriptsTest, PlaysTheLevelToCompletionWithThePlayersControls) {
  std::string script = hs::test::readScript(GetParam());
  ASSERT_FALSE(script.empty());
  auto answers = hs::test::runGameScript(script, hs::test::freshDataFolder(GetParam()));
  for (const auto& a : answers) EXPECT_FALSE(a.contains("error")) << a.dump();
  auto expectations = expectationsOf(script);
  ASSERT_FALSE(expectations.empty());
  for (const Expectation& e : expectations) {
    ASSERT_LT(e.answer, answers.size()) << e.line;
    EXPECT_EQ(answers[e.answer].value(e.key, json()), e.value) << e.line << " -> " << answers[e.answer].dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Families, SiteScriptsTest, ::testing::Values("site_crates.txt", "site_cutting.txt", "site_stones.txt", "site_concrete_pour.txt", "site_tracks.txt", "site_parking.txt", "site_sand.txt", "site_pipes.txt", "site_steel_bars.txt", "site_walls.txt", "site_stones_truck.txt",
                                                                      "site_third6_hard_rock.txt", "site_third7_unload_stones.txt", "site_third8_station_pipes.txt", "site_third9_station_crates.txt",
                                                                      "site_second1_road_roller.txt", "site_second2_sand_patches.txt", "site_second4_road_paving.txt", "site_second7_roller_bend.txt",
                                                                      "site_third3_roof_bars.txt", "site_third4_wall_bars.txt", "site_third5_claw_cage.txt",
                                                                      "site_second6_sand_truck.txt", "site_second8_curved_track.txt", "site_third10_station_walls.txt"),
                         scriptName);

// Dead ends a player once met: each plays the case through to its fair outcome.
INSTANTIATE_TEST_SUITE_P(DeadEnds, SiteScriptsTest, ::testing::Values("site_hook_after_rest.txt"), scriptName);

}  // namespace
