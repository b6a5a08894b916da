#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hs {

// Another program run beside the game (its own work, never waited for on a
// frame): started with its arguments, a few extra environment variables and
// its output going to a file, then asked now and then whether it still runs.
class ChildProcess {
public:
  using Environment = std::vector<std::pair<std::string, std::string>>;
  // Null with `error` set when the program cannot be started.
  static std::unique_ptr<ChildProcess> start(const std::string& program, const std::vector<std::string>& args,
                                             const Environment& extra, const std::string& outputFile,
                                             std::string& error);
  ~ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // False once the program has ended (its exit is collected then).
  bool running();
  // The exit code once it has ended normally; -1 before, or when it was killed.
  int exitCode() const { return exitCode_; }

private:
  explicit ChildProcess(int pid) : pid_(pid) {}
  int pid_;
  bool ended_ = false;
  int exitCode_ = -1;
};

}  // namespace hs
