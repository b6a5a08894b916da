/*
 * Starts the game or another program as a child process, collects its standard output and parses
 * it as one JSON answer per line. The script variant writes the script into the data folder first
 * and expects exit status 0. Data folders get unique names and are recorded in a process-wide list
 * that deletes them at exit.
 */
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace hs::test {

std::string readScript(const std::string& name) {
  std::ifstream in(std::string(HS_TESTS_DIR) + "/scripts/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

// The folders a test process made go when it ends: a run of the suite makes
// thousands, each with the game's caches in it.
struct MadeFolders {
  std::mutex mutex;
  std::vector<std::filesystem::path> folders;
  ~MadeFolders() {
    // The error code keeps a folder that cannot be removed from throwing out of the destructor,
    // and the loop goes on to the next.
    std::error_code ec;
    for (const auto& dir : folders) std::filesystem::remove_all(dir, ec);
  }
};

MadeFolders& madeFolders() {
  // Created on first use and destroyed at normal process exit, which is when the folders are
  // deleted.
  static MadeFolders made;
  return made;
}

}  // namespace

std::string freshDataFolder(const std::string& label) {
  static std::atomic<int> counter{0};
  MadeFolders& made = madeFolders();
  // The process id separates test processes running side by side, the counter separates calls
  // within one. A leftover folder under the same name is emptied first.
  auto dir = std::filesystem::temp_directory_path() /
             ("heavysite-" + label + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::lock_guard<std::mutex> lock(made.mutex);
  made.folders.push_back(dir);
  return dir.string();
}

std::vector<nlohmann::json> runGame(const std::vector<std::string>& options, int* exitCode) {
  return runProgram(HS_BINARY, options, exitCode);
}

std::vector<nlohmann::json> runProgram(const std::string& binary, const std::vector<std::string>& options,
                                       int* exitCode) {
  std::vector<std::string> args = {binary};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change until the child has been
  // spawned.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) ADD_FAILURE() << "pipe failed";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe, and its error output is discarded so that it
  // cannot mix with the JSON.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write end, or the read loop below would never see end of file.
  close(out[1]);
  EXPECT_EQ(rc, 0) << "cannot start " << binary;
  std::string text;
  char buffer[4096];
  // Reading to the end comes before waiting: a child with more output than the pipe holds would
  // block, and waitpid would never return.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  // A child ended by a signal has no exit code and is reported as -1.
  int status = 0;
  if (rc == 0) waitpid(pid, &status, 0);
  *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::vector<nlohmann::json> answers;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Parsing without exceptions turns a bad line into a discarded value. It fails the test but is
    // still added, so later answers keep their index.
    auto j = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
    answers.push_back(j);
  }
  return answers;
}

// The data folder must exist and be writable, since the script is stored in it; a test on a
// read-only folder has to call runGame with a script kept elsewhere.
std::vector<nlohmann::json> runGameScript(const std::string& scriptText, const std::string& dataFolder,
                                          const std::vector<std::string>& extraArgs) {
  std::string script = dataFolder + "/script.txt";
  std::ofstream(script) << scriptText;
  std::vector<std::string> args = {"--headless", "--data-dir", dataFolder, "--script", script};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  int exitCode = -1;
  std::vector<nlohmann::json> answers = runGame(args, &exitCode);
  EXPECT_EQ(exitCode, 0) << "game exited with status " << exitCode;
  return answers;
}

}  // namespace hs::test
