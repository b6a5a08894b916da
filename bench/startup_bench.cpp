// Start-up as a player meets it: the game binary executed with a window (run
// this under xvfb-run), timed from exec to the first frame of the main menu
// on screen and taking input (the game logs "First frame shown: MainMenu"),
// and the resident memory of that menu a second later.
// FirstStart uses a fresh data folder every run; WarmStart reuses one that a
// run before has filled, as every later start of the game does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kGiveUpSeconds = 30.0;

struct Start {
  double toMenuMs = -1;  // -1: the menu never showed
  double rssMb = 0;
};

double residentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Reads the child's log until the line shows up (true) or the time is over.
bool waitForLine(int fd, const std::string& wanted, Clock::time_point deadline) {
  std::string buffer;
  char chunk[4096];
  while (Clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (poll(&p, 1, std::max(left, 1)) <= 0) continue;
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;  // the game ended
    buffer.append(chunk, static_cast<size_t>(n));
    if (buffer.find(wanted) != std::string::npos) return true;
    if (buffer.size() > 1 << 16) buffer.erase(0, buffer.size() - 256);
  }
  return false;
}

void stop(pid_t pid, int fd) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      close(fd);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(fd);
}

Start startGame(const std::string& dataDir) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  auto t0 = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execl(HS_BINARY, "heavysite", "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  Start s;
  auto deadline = t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kGiveUpSeconds));
  if (waitForLine(pipeFds[0], "First frame shown: MainMenu", deadline)) {
    s.toMenuMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the menu settles (promo slots, first ads)
    s.rssMb = residentMb(pid);
  }
  stop(pid, pipeFds[0]);
  return s;
}

std::string freshFolder(const std::string& label) {
  auto dir = std::filesystem::temp_directory_path() / ("heavysite-startup-" + label + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

void report(benchmark::State& state, std::vector<Start>& runs) {
  std::sort(runs.begin(), runs.end(), [](const Start& a, const Start& b) { return a.toMenuMs < b.toMenuMs; });
  if (runs.empty() || runs.front().toMenuMs < 0) {
    state.SkipWithError("the main menu never showed (is there a display? run under xvfb-run)");
    return;
  }
  state.counters["toMenu_min_ms"] = runs.front().toMenuMs;
  state.counters["toMenu_median_ms"] = runs[runs.size() / 2].toMenuMs;
  double rss = 0;
  for (const Start& r : runs) rss = std::max(rss, r.rssMb);
  state.counters["menuRss_MB"] = rss;
}

void FirstStart(benchmark::State& state) {
  std::vector<Start> runs;
  for (auto _ : state) runs.push_back(startGame(freshFolder("first")));
  report(state, runs);
}
BENCHMARK(FirstStart)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void WarmStart(benchmark::State& state) {
  std::string dir = freshFolder("warm");
  startGame(dir);  // fills the data folder as a first start does
  std::vector<Start> runs;
  for (auto _ : state) runs.push_back(startGame(dir));
  report(state, runs);
}
BENCHMARK(WarmStart)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
