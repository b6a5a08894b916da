/*
 * Starts an Xvfb child when DISPLAY is unset or empty, and points DISPLAY at it. The child writes
 * its display number into a pipe, and the parent waits for the whole line before it sets the
 * variable, so clients opened afterwards find a server that is ready. The child's pid is kept for
 * the whole file: a second call starts no second server, and the exit handler knows what to stop.
 */
#include "tests/engine/render/TestDisplay.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace hs::test {
namespace {

pid_t xvfbPid = 0;

void stopXvfb() {
  // A pid of 0 would make kill signal this whole process group.
  if (xvfbPid <= 0) return;
  kill(xvfbPid, SIGTERM);
  waitpid(xvfbPid, nullptr, 0);
  xvfbPid = 0;
}

// Reads the display number Xvfb writes to -displayfd once it accepts clients.
std::string readDisplayNumber(int fd) {
  std::string text;
  pollfd p{fd, POLLIN, 0};
  // Waits up to 15 s for each chunk. A timeout, an error or a closed pipe before the newline
  // yields an empty string, never part of a number.
  while (text.find('\n') == std::string::npos && poll(&p, 1, 15000) > 0) {
    char c[16];
    ssize_t n = read(fd, c, sizeof c);
    if (n <= 0) break;
    text.append(c, static_cast<size_t>(n));
  }
  size_t end = text.find('\n');
  return end == std::string::npos ? "" : text.substr(0, end);
}

}  // namespace

bool ensureDisplay(std::string& error) {
  const char* existing = std::getenv("DISPLAY");
  if (existing && *existing) return true;
  if (xvfbPid > 0) return true;
  int fds[2];
  if (pipe(fds) != 0) {
    error = "pipe failed";
    return false;
  }
  std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's copy of the write end closed, an Xvfb that dies early ends the read at once
  // instead of after the timeout.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    error = "no DISPLAY and Xvfb cannot be started (install xvfb, or run the tests under xvfb-run)";
    return false;
  }
  xvfbPid = pid;
  std::atexit(stopXvfb);
  std::string number = readDisplayNumber(fds[0]);
  close(fds[0]);
  if (number.empty()) {
    stopXvfb();
    error = "Xvfb did not report a display";
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

}  // namespace hs::test
