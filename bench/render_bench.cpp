// Drawing the mission scene of a level at 1280x720 through the real renderer.
// Mesa's software rasteriser (llvmpipe) does the work here, so the numbers
// are what a machine without a GPU gets; the goal is a 60 Hz budget (16.7 ms).
// Without a display the window opens on SDL's offscreen driver (EGL).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Window.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/mission/GamePlayScript.h"
#include "game/state/RunState.h"

namespace {

struct Stage {
  std::unique_ptr<hs::Window> window;
  std::unique_ptr<hs::Renderer> renderer;
};

Stage& stage() {
  static Stage s = [] {
    Stage st;
    hs::Log::setEcho(false);
    hs::WindowOptions o;
    o.vsync = false;
    o.allowOffscreen = true;
    std::string error;
    st.window = hs::Window::open(o, error);
    if (st.window) st.renderer = std::make_unique<hs::Renderer>(*st.window);
    return st;
  }();
  return s;
}

// Level `level` of the first mode with the mission running (dialog closed).
void playLevel(int level) {
  hs::Engine::get().reset();
  RunState::choiceModeName = "FirstMode";
  hs::SettingsStore::setInt("FirstModeC_LevelChoice", level);
  hs::SceneManager::loadScene("GamePlay");
  hs::Engine::get().tick(1.0f / 60.0f);
  // Past the briefing (it types itself out, then OK lets the player in), as a player sees the site.
  for (int i = 0; i < 300; ++i) hs::Engine::get().tick(1.0f / 60.0f);
  if (hs::GameObject* ok = hs::SceneManager::findByPath("/Canvas/ObjectiveDialog/Panel/OkButton"))
    ok->getComponent<hs::Button>()->click();
  for (int i = 0; i < 10; ++i) hs::Engine::get().tick(1.0f / 60.0f);
}

// CPU seconds of every thread of the process: the rasteriser's work, which a
// busy machine stretches in wall time but not in amount.
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void RenderGamePlay(benchmark::State& state) {
  Stage& s = stage();
  if (!s.renderer) {
    state.SkipWithError("no GL window");
    return;
  }
  hs::Application::setQualityLevel(static_cast<int>(state.range(1)));
  playLevel(static_cast<int>(state.range(0)));
  // The first frames compile the rasteriser's shader variants; they are not the frame cost.
  for (int i = 0; i < 5; ++i) s.renderer->renderFrame(hs::UiPointerLook{});
  glFinish();
  double cpu0 = processCpuSeconds();
  auto wall0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    s.renderer->renderFrame(hs::UiPointerLook{});
    glFinish();  // count the GPU's (here: the rasteriser's) work, not just the queueing
  }
  double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
  const hs::RenderStats& st = s.renderer->stats();
  state.counters["objects"] = st.objects;
  state.counters["drawCalls"] = st.drawCalls;
  state.counters["triangles"] = st.triangles;
  state.counters["frameMs"] = wallMs / frames;  // against the 16.7 ms of a 60 Hz frame
  state.counters["cpuMsAllThreads"] = (processCpuSeconds() - cpu0) * 1e3 / frames;
  hs::Engine::get().reset();
}
// Levels 1 and 10 at the default quality (3), and level 10 at the cheapest and the dearest.
BENCHMARK(RenderGamePlay)->Args({1, 3})->Args({10, 3})->Args({10, 0})->Args({10, 5})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
