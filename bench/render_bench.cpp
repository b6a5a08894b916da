// Frames of the dearest screens at 1280x720 through the real renderer: the
// heaviest level (ThirdMode 2, the digger tunnel) at every quality with the
// digger driving and at the quality a first start on this machine picks
// (the game's own measurement on the main menu), and every menu screen at
// that quality as a player reaches it (the main menu on a first start with
// its dialogs up and once they are dismissed, the settings panel, the mode
// panel, the level grid, the garage).
//
// Mesa's software rasteriser (llvmpipe) does the work here, so the figures
// are what a machine without a GPU gets; the goal is a 60 Hz budget
// (16.7 ms) with LP_NUM_THREADS=2. Without a display the window opens on
// SDL's offscreen driver (EGL). Between timed frames the game runs one frame
// (untimed) so the machine, particles and UI move as in play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <vector>

#include "app/AutoQuality.h"
#include "bench/BenchPlay.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Window.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kTimedFrames = 120;

struct Stage {
  std::unique_ptr<hs::Window> window;
  std::unique_ptr<hs::Renderer> renderer;
};

Stage& stage() {
  static Stage s = [] {
    Stage st;
    bench::boot();
    hs::WindowOptions o;
    o.vsync = false;
    o.allowOffscreen = true;
    std::string error;
    st.window = hs::Window::open(o, error);
    if (st.window) st.renderer = std::make_unique<hs::Renderer>(*st.window);
    // HS_BENCH_DRAW_HIDDEN=1 draws hidden widgets and covered worlds too, to compare.
    if (st.renderer && std::getenv("HS_BENCH_DRAW_HIDDEN")) st.renderer->setLeaveOutHidden(false);
    return st;
  }();
  return s;
}

// CPU seconds of every thread of the process: the rasteriser's work, which a
// busy machine stretches in wall time but not in amount.
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// With HS_BENCH_SHOTS=DIR each case leaves a PNG of its last frame there, to
// see that the bench drew what it says it drew.
void keepShot(std::string name) {
  const char* dir = std::getenv("HS_BENCH_SHOTS");
  if (!dir) return;
  for (char& c : name)
    if (c == '/' || c == ':') c = '_';
  stage().renderer->captureFrame().savePng(std::string(dir) + "/" + name + ".png");
}

// Times frames of whatever is loaded now; the game runs a frame between them.
void timeFrames(benchmark::State& state, const std::string& label) {
  Stage& s = stage();
  // The first frames compile the rasteriser's shader variants; they are not the frame cost.
  for (int i = 0; i < 5; ++i) s.renderer->renderFrame(hs::UiPointerLook{});
  glFinish();
  std::vector<double> ms;
  double cpu = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    double cpu0 = processCpuSeconds();
    auto t0 = Clock::now();
    s.renderer->renderFrame(hs::UiPointerLook{});
    glFinish();  // count the rasteriser's work, not just the queueing
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    cpu += processCpuSeconds() - cpu0;
    state.PauseTiming();
    hs::Engine::get().tick(1.0f / 60.0f);
    state.ResumeTiming();
  }
  keepShot(label);
  std::sort(ms.begin(), ms.end());
  const hs::RenderStats& st = s.renderer->stats();
  state.counters["min_ms"] = ms.front();
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["cpuMsAllThreads"] = cpu * 1e3 / static_cast<double>(ms.size());
  state.counters["drawCalls"] = st.drawCalls;
  state.counters["triangles"] = st.triangles;
  state.counters["hiddenWidgets"] = s.renderer->hiddenWidgets();
}

bool needWindow(benchmark::State& state) {
  if (stage().renderer) return true;
  state.SkipWithError("no GL window");
  return false;
}

void RenderHeaviestLevel(benchmark::State& state) {
  if (!needWindow(state)) return;
  hs::Application::setQualityLevel(static_cast<int>(state.range(0)));
  bench::startLevel({"ThirdMode", 2, 2});
  hs::Input::pressKey("Up");
  for (int i = 0; i < 60; ++i) hs::Engine::get().tick(1.0f / 60.0f);
  timeFrames(state, "quality" + std::to_string(state.range(0)));
  hs::Input::releaseKey("Up");
}
BENCHMARK(RenderHeaviestLevel)
    ->ArgName("quality")
    ->DenseRange(0, 5)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The busiest sites above ground at quality 3: the container lanes of the
// yard (FirstMode 3) and the long loop through open country with its laid
// track and hills (SecondMode 7), the machine driving.
// Argument: the level, plus 10 for SecondMode.
void RenderSiteLevel(benchmark::State& state) {
  if (!needWindow(state)) return;
  hs::Application::setQualityLevel(3);
  const int level = static_cast<int>(state.range(0));
  bench::startLevel({level < 10 ? "FirstMode" : "SecondMode", level < 10 ? 0 : 1, level % 10});
  hs::Input::pressKey("Up");
  for (int i = 0; i < 60; ++i) hs::Engine::get().tick(1.0f / 60.0f);
  timeFrames(state, "site" + std::to_string(level));
  hs::Input::releaseKey("Up");
}
BENCHMARK(RenderSiteLevel)
    ->ArgName("site")
    ->Arg(3)
    ->Arg(17)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Every level at the default quality (3), its machine driving: what a frame
// of it draws (draw calls of every pass, triangles) and costs.
void RenderLevel(benchmark::State& state, bench::Level level) {
  if (!needWindow(state)) return;
  hs::Application::setQualityLevel(3);
  bench::startLevel(level);
  hs::Input::pressKey("Up");
  for (int i = 0; i < 60; ++i) hs::Engine::get().tick(1.0f / 60.0f);
  timeFrames(state, "level" + level.name());
  hs::Input::releaseKey("Up");
  state.counters["meshes"] = stage().renderer->stats().objects;
  state.counters["lamps"] = stage().renderer->stats().lights;
}

// A level loaded as a player starts it: the mission scene and the level's
// templates built (`templatesMs`), then every mesh of it built and uploaded
// into a mesh library of its own, as on the game's first level of a run
// (`meshesMs`); `loadMs` is the two together.
void LoadLevel(benchmark::State& state, bench::Level level) {
  if (!needWindow(state)) return;
  bench::startLevel(level);
  using Clock = std::chrono::steady_clock;
  double templates = 0, meshes = 0;
  size_t built = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    bench::run("load GamePlay");
    bench::run("frames 1");
    auto t1 = Clock::now();
    hs::MeshLibrary library;
    std::vector<hs::MeshRenderer*> all = hs::SceneManager::findObjectsOfType<hs::MeshRenderer>(true);
    for (const hs::MeshRenderer* m : all) library.get(*m);
    glFinish();
    auto t2 = Clock::now();
    templates += std::chrono::duration<double, std::milli>(t1 - t0).count();
    meshes += std::chrono::duration<double, std::milli>(t2 - t1).count();
    built = all.size();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["templatesMs"] = templates / n;
  state.counters["meshesMs"] = meshes / n;
  state.counters["loadMs"] = (templates + meshes) / n;
  state.counters["meshRenderers"] = static_cast<double>(built);
}

// The menus at the quality a first start picks, reached with the player's clicks.
enum class Screen { FirstStart, MainMenu, Settings, ModePanel, LevelGrid, Garage };
void reach(Screen screen);

// What a first start on this machine measures on the main menu (the game's own measurement).
int firstStartQuality() {
  static const int level = [] {
    hs::Application::setQualityLevel(3);
    reach(Screen::FirstStart);
    for (int i = 0; i < 5; ++i) stage().renderer->renderFrame(hs::UiPointerLook{});
    return hs::AutoQuality::measure(*stage().renderer);
  }();
  return level;
}

void RenderHeaviestLevelAtFirstStartQuality(benchmark::State& state) {
  if (!needWindow(state)) return;
  int level = firstStartQuality();
  hs::Application::setQualityLevel(level);
  bench::startLevel({"ThirdMode", 2, 2});
  hs::Input::pressKey("Up");
  for (int i = 0; i < 60; ++i) hs::Engine::get().tick(1.0f / 60.0f);
  timeFrames(state, "firstStartQuality");
  hs::Input::releaseKey("Up");
  state.counters["quality"] = level;
}
BENCHMARK(RenderHeaviestLevelAtFirstStartQuality)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void reach(Screen screen) {
  // A player who has not yet picked a mode in this run (a level played
  // before would leave the selection on its grid).
  bench::run("set ChoicemodeSelection.ischoicemode false");
  bench::run("set ChoicemodeSelection.choiceModeName FirstMode");
  bench::run("setpref int AgeVerify 0");
  bench::run("setpref int Privacy 0");
  bench::run("load MainMenu");
  bench::run("step 1");
  bench::closeAds();
  if (screen == Screen::FirstStart) return;
  bench::run("slider /Canvas/AgePanel/Panel/AgeSlider 25");
  bench::click("/Canvas/AgePanel/Panel/OkButton");
  bench::click("/Canvas/PrivacyDialog/Panel/Accept");
  bench::console().execute("click /Canvas/DailyRewardPopup/Panel/Close");  // only when a day is waiting
  bench::run("step 0.5");
  bench::closeAds();
  if (screen == Screen::MainMenu) return;
  if (screen == Screen::Settings) {
    bench::click("/Canvas/Menu/Settings");
    bench::run("step 0.5");
    return;
  }
  bench::click("/Canvas/Menu/Play");
  bench::run("step 2.5");
  bench::closeAds();
  if (screen == Screen::ModePanel) return;
  bench::click("/Canvas/ModePanel/Cards/Mode1/Card");
  bench::click("/Canvas/ModePanel/NextBtn");
  bench::run("step 0.5");
  bench::closeAds();
  if (screen == Screen::LevelGrid) return;
  bench::click("/Canvas/LevelGrid/Scroll/Row/Slot1/1");
  bench::click("/Canvas/LevelGrid/Play");
  bench::run("step 0.5");
  bench::closeAds();
}

void RenderMenu(benchmark::State& state, Screen screen, const std::string& name) {
  if (!needWindow(state)) return;
  int level = firstStartQuality();
  hs::Application::setQualityLevel(level);
  reach(screen);
  timeFrames(state, name);
  state.counters["quality"] = level;
}

const bool registered = [] {
  const std::pair<const char*, Screen> screens[] = {
      {"FirstStartDialogs", Screen::FirstStart}, {"MainMenu", Screen::MainMenu},   {"SettingsPanel", Screen::Settings},
      {"ModePanel", Screen::ModePanel},          {"LevelGrid", Screen::LevelGrid}, {"Garage", Screen::Garage}};
  for (const bench::Level& level : bench::allLevels()) {
    benchmark::RegisterBenchmark(("RenderLevel/" + level.name()).c_str(), RenderLevel, level)
        ->Iterations(30)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("LoadLevel/" + level.name()).c_str(), LoadLevel, level)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  for (auto& [name, screen] : screens)
    benchmark::RegisterBenchmark((std::string("RenderMenu/") + name).c_str(), RenderMenu, screen, std::string(name))
        ->Iterations(kTimedFrames)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  return true;
}();

}  // namespace

// The window and the renderer go before the process's statics do (the GL
// driver's threads must not outlive the context they draw for).
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  hs::shutdownGame();
  stage().renderer.reset();
  stage().window.reset();
  return 0;
}
