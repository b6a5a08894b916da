// Every one of the thirty levels played headless as a player plays it: the
// mission scene loaded, the briefing dismissed with OK, and then the machine
// driven (throttle held, a turn each way) while its work sliders are moved
// now and then. Each frame is the game's whole frame at 60 Hz: components,
// routines, physics steps, trigger reports, the UI. The table's `xRealTime`
// is game seconds per wall second (the goal: at least 500 on every level on
// one core), `xRealTimeCpu` the same by this thread's CPU time (what a loaded
// machine stretches less); `moved_m` shows the machine really drove. Levels with an
// autopilot plan are also played to their end by the autopilot.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>

#include "bench/BenchPlay.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/ui/Slider.h"
#include "game/autoplay/AutoplayRun.h"

namespace {

constexpr int kWarmFrames = 60;     // the first second of driving: the machine gets going
constexpr int kTimedFrames = 1200;  // twenty seconds of play are timed
constexpr float kFrame = 1.0f / 60.0f;

// This thread's CPU seconds: on a shared machine wall time stretches with
// the load, CPU time much less.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The player's hands on frame `i` of the timed run: throttle always, left for
// a while, then right; the on-screen sliders' keys pressed in turn so arms,
// hooks and beds move too.
void hands(int i, const std::vector<hs::Slider*>& sliders) {
  if (i == 0) hs::Input::pressKey("Up");
  if (i == 300) hs::Input::pressKey("Left");
  if (i == 480) hs::Input::releaseKey("Left");
  if (i == 700) hs::Input::pressKey("Right");
  if (i == 880) hs::Input::releaseKey("Right");
  if (sliders.empty() || i % 200 != 0) return;
  hs::Slider* prev = sliders[(i / 200 + sliders.size() - 1) % sliders.size()];
  hs::Slider* next = sliders[(i / 200) % sliders.size()];
  if (!prev->keyPositive.empty()) hs::Input::releaseKey(prev->keyPositive);
  if (!next->keyPositive.empty()) hs::Input::pressKey(next->keyPositive);
}

void releaseHands(const std::vector<hs::Slider*>& sliders) {
  for (const char* k : {"Up", "Left", "Right"}) hs::Input::releaseKey(k);
  for (hs::Slider* s : sliders)
    if (!s->keyPositive.empty()) hs::Input::releaseKey(s->keyPositive);
}

glm::vec3 vehiclePosition() {
  nlohmann::json v = bench::vehicle();
  if (v.is_null()) return glm::vec3(NAN);
  return {v["position"][0].get<float>(), v["position"][1].get<float>(), v["position"][2].get<float>()};
}

// Work sliders on screen whose keys are not the driving keys.
std::vector<hs::Slider*> workSliders() {
  std::vector<hs::Slider*> out;
  for (hs::Slider* s : hs::SceneManager::findObjectsOfType<hs::Slider>())
    if (!s->keyPositive.empty() && s->keyPositive != "Up" && s->keyPositive != "Left" && s->keyPositive != "Right")
      out.push_back(s);
  return out;
}

void PlayLevel(benchmark::State& state, bench::Level level) {
  bench::startLevel(level);
  std::vector<hs::Slider*> sliders = workSliders();
  int frame = 0;
  for (; frame < kWarmFrames; ++frame) {
    hands(frame, sliders);
    hs::Engine::get().tick(kFrame);
  }
  glm::vec3 from = vehiclePosition();
  using Clock = std::chrono::steady_clock;
  Clock::duration spent{};
  double cpu = 0;
  for (auto _ : state) {
    hands(frame++, sliders);
    auto t0 = Clock::now();
    double c0 = cpuSeconds();
    hs::Engine::get().tick(kFrame);
    cpu += cpuSeconds() - c0;
    spent += Clock::now() - t0;
  }
  glm::vec3 to = vehiclePosition();
  double seconds = std::chrono::duration<double>(spent).count();
  double frames = static_cast<double>(state.iterations());
  state.counters["frame_us"] = seconds * 1e6 / frames;
  state.counters["xRealTime"] = frames * kFrame / seconds;
  state.counters["xRealTimeCpu"] = frames * kFrame / cpu;
  state.counters["bodies"] = static_cast<double>(hs::PhysicsWorld::get().bodies().size());
  state.counters["moved_m"] = std::isnan(from.x) ? 0.0 : glm::length(to - from);
  releaseHands(sliders);
}

// The autopilot plays a level from the mission screen's load to its end, on
// every level that has a plan: the whole run is timed (briefing, driving,
// work, completion), frames at the seed's frame rate.
void AutoplayLevel(benchmark::State& state, bench::Level level) {
  bench::boot();
  AutoplayOptions options;
  options.mode = level.mode;
  options.level = level.number;
  double gameSeconds = 0, wallSeconds = 0, cpu = 0;
  bool completed = false;
  for (auto _ : state) {
    AutoplayRun run(options, nullptr);
    if (!run.begin()) {
      state.SkipWithError(run.error().c_str());
      return;
    }
    float dt = 1.0f / static_cast<float>(run.noise().frameRate);
    auto t0 = std::chrono::steady_clock::now();
    double c0 = cpuSeconds();
    long frames = 0;
    for (; !run.over() && frames < 60L * 60 * 15; ++frames) {
      run.beforeFrame(dt);
      hs::Engine::get().tick(dt);
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu += cpuSeconds() - c0;
    state.counters["fps"] = 1.0 / dt;
    gameSeconds += frames * dt;
    completed = run.completed();
  }
  state.counters["gameSeconds"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["xRealTime"] = gameSeconds / wallSeconds;
  state.counters["xRealTimeCpu"] = gameSeconds / cpu;
  state.counters["completed"] = completed ? 1 : 0;
}

// The mission scene loaded and its starts run, for the heaviest level.
void LoadGamePlayScene(benchmark::State& state) {
  bench::Level heaviest{"ThirdMode", 2, 2};
  bench::startLevel(heaviest);
  for (auto _ : state) {
    bench::run("load GamePlay");
    bench::run("frames 1");
  }
}
BENCHMARK(LoadGamePlayScene)->Unit(benchmark::kMillisecond);

const bool registered = [] {
  for (const bench::Level& level : bench::allLevels())
    benchmark::RegisterBenchmark(("PlayLevel/" + level.name()).c_str(), PlayLevel, level)
        ->Iterations(kTimedFrames)
        ->Unit(benchmark::kMicrosecond);
  for (const bench::Level& level : bench::allLevels())
    if (std::filesystem::exists(AutoplayRun::planPath(level.mode, level.number)))
      benchmark::RegisterBenchmark(("Autoplay/" + level.name()).c_str(), AutoplayLevel, level)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
