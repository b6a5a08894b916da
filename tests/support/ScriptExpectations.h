#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace hs::test {

// What a console script says its answers must hold: "#= [key] value" after a
// command (key "value" when the line names none).
struct Expectation {
  size_t answer;     // index of the command's answer
  std::string line;  // the command, for the message
  std::string key;
  nlohmann::json value;
};

std::vector<Expectation> expectationsOf(const std::string& script);

// Runs the script in the data folder (a fresh one when empty) and checks that
// no command answered an error and that every stated expectation holds; false
// when the script states none.
bool playScriptWithExpectations(const std::string& name, const std::string& dataFolder = "");

}  // namespace hs::test
