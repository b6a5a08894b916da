#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace hs::test {

// The text of a console script under tests/scripts ("" when it cannot be read).
std::string readScript(const std::string& name);

// A fresh, empty data folder under the temporary directory, removed when the
// test process ends.
std::string freshDataFolder(const std::string& label);

// Runs the game binary headless with a console script and returns each
// answer line parsed as JSON (a line that is not JSON fails the test).
std::vector<nlohmann::json> runGameScript(const std::string& scriptText, const std::string& dataFolder,
                                          const std::vector<std::string>& extraArgs = {});

// Runs the game binary with these options; each line of its output parsed
// as JSON, and its exit code (-1 when it did not exit normally).
std::vector<nlohmann::json> runGame(const std::vector<std::string>& options, int* exitCode);
// The same for another program (an installed copy of the game).
std::vector<nlohmann::json> runProgram(const std::string& binary, const std::vector<std::string>& options,
                                       int* exitCode);

}  // namespace hs::test
