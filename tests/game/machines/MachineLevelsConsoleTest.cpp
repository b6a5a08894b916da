/*
 * Plays a level's command script through the real game and judges the level by the answers alone.
 * play runs the script and pairs commands with answers, answersTo picks the answers to one kind of
 * command, and the parameterised test reads those lists by position. The last answer of a kind is
 * the state at the end of the script and the earlier ones show the way there, so the order of
 * commands in a script matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"

namespace {

using nlohmann::json;

// One command of a script with its answer.
struct Answered {
  std::string command;
  json answer;
};

// Pairs every command line (comments and blank lines answer nothing) with its answer.
std::vector<Answered> play(const std::string& script) {
  std::string text = hs::test::readScript(script);
  EXPECT_FALSE(text.empty()) << script;
  auto answers = hs::test::runGameScript(text, hs::test::freshDataFolder("machines"));
  std::vector<Answered> out;
  std::istringstream lines(text);
  size_t i = 0;
  for (std::string line; std::getline(lines, line);) {
    std::string command = line.substr(0, line.find('#'));
    // For a blank or comment-only line find_last_not_of gives npos, and npos + 1 wraps to 0, so
    // the whole string is erased and the line is skipped below.
    command.erase(command.find_last_not_of(' ') + 1);
    if (command.empty()) continue;
    // A command without an answer gets a null value, so the pairs stay aligned and the count check
    // after the loop reports the shortfall.
    out.push_back({command, i < answers.size() ? answers[i] : json()});
    ++i;
  }
  EXPECT_EQ(i, answers.size()) << script << ": one answer per command";
  return out;
}

// The answers to the commands that start with `prefix`, in order.
std::vector<json> answersTo(const std::vector<Answered>& run, const std::string& prefix) {
  std::vector<json> out;
  for (const auto& a : run)
    if (a.command.rfind(prefix, 0) == 0) out.push_back(a.answer);
  return out;
}

// Numbers match to 0.05 (angles modulo a turn); everything else exactly.
bool matches(const json& got, const json& want, bool angles) {
  if (want.is_array()) {
    if (!got.is_array() || got.size() != want.size()) return false;
    for (size_t i = 0; i < want.size(); ++i)
      if (!matches(got[i], want[i], angles)) return false;
    return true;
  }
  if (want.is_number() && got.is_number()) {
    double d = got.get<double>() - want.get<double>();
    // With angles, 359.98 against 0 leaves a remainder of -0.02 and matches; without the wrap it
    // would be off by almost a full turn.
    return std::abs(angles ? std::remainder(d, 360.0) : d) < 0.05;
  }
  return got == want;
}

// What else a level's script shows on its way: the n-th answer to a command, one value of it.
struct Shown {
  const char* command;
  // Counts from zero among the answers whose command starts with `command`.
  size_t occurrence;
  const char* key;
  json value;
};

struct LevelScript {
  const char* file;
  const char* progressKey;
  int nextLevel;
  std::vector<Shown> shown;
};

// GoogleTest finds this by argument lookup and prints the file name in place of the raw bytes of
// the parameter.
void PrintTo(const LevelScript& s, std::ostream* os) { *os << s.file; }

class MachineLevelsConsoleTest : public ::testing::TestWithParam<LevelScript> {};

TEST_P(MachineLevelsConsoleTest, TheLevelIsCompletedByDrivingAndWorkingTheSlidersOnly) {
  const LevelScript& level = GetParam();
  auto run = play(level.file);
  for (const auto& a : run) EXPECT_FALSE(a.answer.contains("error")) << a.command << ": " << a.answer.dump();
  auto complete = answersTo(run, "static GamePlayScript.GameComplete");
  // Two answers are the least that can show a change from running to completed; stopping here also
  // keeps back() off an empty list.
  ASSERT_GE(complete.size(), 2u);
  for (size_t i = 0; i + 1 < complete.size(); ++i) EXPECT_EQ(complete[i]["value"], false) << "check " << i;
  EXPECT_EQ(complete.back()["value"], true);
  EXPECT_EQ(answersTo(run, "pref LevelStars").back()["value"], 1);
  EXPECT_EQ(answersTo(run, std::string("pref ") + level.progressKey).back()["value"], level.nextLevel);
  for (const Shown& s : level.shown) {
    auto answers = answersTo(run, s.command);
    ASSERT_GT(answers.size(), s.occurrence) << s.command;
    const json& got = answers[s.occurrence][s.key];
    EXPECT_TRUE(matches(got, s.value, std::string(s.key) == "localEuler"))
        << s.command << " #" << s.occurrence << " " << s.key << ": " << got.dump() << ", want " << s.value.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, MachineLevelsConsoleTest,
                         ::testing::Values(LevelScript{"digger_finish.txt", "T_LevelsThirdMode", 3, {}}),
                         [](const ::testing::TestParamInfo<LevelScript>& info) {
                           // GoogleTest accepts no dot in a parameter name and advises against
                           // underscores, so digger_finish.txt becomes diggerfinish.
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           std::erase(name, '_');
                           return name;
                         });

}  // namespace
