/*
 * Turns the `#=` notes in a console script into expected values, runs the script and compares the
 * two by position. A note keeps the index of its command, so the check relies on the game giving
 * one answer per command, in order. Mismatches are non-fatal test failures, so one run can report
 * several.
 */
#include "tests/support/ScriptExpectations.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/RunGame.h"

namespace hs::test {

using nlohmann::json;

// Commands answer one line each; comments and blank lines answer nothing.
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
      // `#= hp 5` gives key `hp` and value 5, while `#= 5` keeps the key `value`.
      if (rest.empty()) e.value = json::parse(first);
      else e.key = first, e.value = json::parse(rest);
      out.push_back(e);
    }
    // Commands without a note count too, or later indices would slip.
    ++answer;
  }
  return out;
}

bool playScriptWithExpectations(const std::string& name, const std::string& dataFolder) {
  std::string script = readScript(name);
  EXPECT_FALSE(script.empty()) << name;
  std::string folder = dataFolder.empty() ? freshDataFolder(name.substr(0, name.find('.'))) : dataFolder;
  auto answers = runGameScript(script, folder);
  for (const auto& a : answers) EXPECT_FALSE(a.contains("error")) << a.dump();
  auto expectations = expectationsOf(script);
  for (const Expectation& e : expectations) {
    EXPECT_LT(e.answer, answers.size()) << e.line;
    // EXPECT_LT does not leave the function, so this keeps the index in range.
    if (e.answer >= answers.size()) break;
    EXPECT_EQ(answers[e.answer].value(e.key, json()), e.value) << e.line << " -> " << answers[e.answer].dump();
  }
  return !expectations.empty();
}

}  // namespace hs::test
