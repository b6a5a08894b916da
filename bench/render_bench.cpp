// Drawing the mission scene of a level at 1280x720 through the real renderer.
// Mesa's software rasteriser (llvmpipe) does the work here, so the numbers
// are what a machine without a GPU gets; the goal is a 60 Hz budget (16.7 ms).
// Without a display the window opens on SDL's offscreen driver (EGL).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/store/SettingsStore.h"
#include "game/menus/ChoicemodeSelection.h"
#include "game/mission/GamePlayScript.h"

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
  ChoicemodeSelection::choiceModeName = "FirstMode";
  hs::SettingsStore::setInt("FirstModeC_LevelChoice", level);
  hs::SceneManager::loadScene("GamePlay");
  hs::Engine::get().tick(1.0f / 60.0f);
  GamePlayScript::instance->GameStartFun();
  for (int i = 0; i < 10; ++i) hs::Engine::get().tick(1.0f / 60.0f);
}

void RenderGamePlay(benchmark::State& state) {
  Stage& s = stage();
  if (!s.renderer) {
    state.SkipWithError("no GL window");
    return;
  }
  hs::Application::setQualityLevel(static_cast<int>(state.range(1)));
  playLevel(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    s.renderer->renderFrame(hs::UiPointerLook{});
    glFinish();  // count the GPU's (here: the rasteriser's) work, not just the queueing
  }
  const hs::RenderStats& st = s.renderer->stats();
  state.counters["objects"] = st.objects;
  state.counters["drawCalls"] = st.drawCalls;
  state.counters["triangles"] = st.triangles;
  // Wall-clock milliseconds per frame: the rasteriser's threads do most of the work.
  state.counters["frameMs"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1e3,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  hs::Engine::get().reset();
}
// Levels 1 and 10 at the default quality (3), and level 10 at the cheapest and the dearest.
BENCHMARK(RenderGamePlay)->Args({1, 3})->Args({10, 3})->Args({10, 0})->Args({10, 5})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
