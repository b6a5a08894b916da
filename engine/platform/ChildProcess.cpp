/*
 * Starts another program with posix_spawn and polls for its end without blocking. start builds the
 * argument and environment arrays, redirects the child's streams and gives the pid to a new
 * object. Each running call then asks waitpid once, until the child is collected and its exit code
 * stored.
 */
#include "engine/platform/ChildProcess.h"

#include <cstring>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hs {
namespace {

// This process's environment with the extra variables set over it.
std::vector<std::string> environmentWith(const ChildProcess::Environment& extra) {
  std::map<std::string, std::string> vars;
  for (char** e = environ; e && *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (eq) vars[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
  }
  // Set after the inherited variables, so an extra one replaces the inherited value; the map keeps
  // one entry for each name.
  for (const auto& [name, value] : extra) vars[name] = value;
  std::vector<std::string> out;
  for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
  return out;
}

// The result points into the strings of words, which must stay alive and unchanged until the spawn
// returns. The closing null marks the end of the array.
std::vector<char*> pointers(std::vector<std::string>& words) {
  std::vector<char*> out;
  for (std::string& w : words) out.push_back(w.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const std::string& program, const std::vector<std::string>& args,
                                                  const Environment& extra, const std::string& outputFile,
                                                  std::string& error) {
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envp = environmentWith(extra);
  std::vector<char*> argvp = pointers(argv), envpp = pointers(envp);
  pid_t pid = 0;
  // The arguments go to the program as words: no shell reads them.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the open of stdout, so that stderr shares that file and its write position.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argvp.data(), envpp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (rc != 0) {
    error = "cannot start " + program + ": " + std::strerror(rc);
    return nullptr;
  }
  return std::unique_ptr<ChildProcess>(new ChildProcess(pid));
}

bool ChildProcess::running() {
  if (ended_) return false;
  int status = 0;
  pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == 0) return true;
  // Once collected, the pid may be reused by the system, so it is never waited on again. A failed
  // waitpid also counts as ended and leaves the exit code at -1.
  ended_ = true;
  if (r == pid_ && WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
  return false;
}

}  // namespace hs
