// One frame of the mission scene, and loading a scene, headless.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/mission/GamePlayScript.h"
#include "game/state/RunState.h"

namespace {

void prepare(int level) {
  hs::Log::setEcho(false);
  hs::Engine::get().reset();
  RunState::choiceModeName = "FirstMode";
  hs::SettingsStore::setInt("FirstModeC_LevelChoice", level);
}

void GamePlayFrame(benchmark::State& state) {
  prepare(10);
  hs::SceneManager::loadScene("GamePlay");
  hs::Engine::get().tick(1.0f / 60.0f);
  GamePlayScript::instance->GameStartFun();
  for (auto _ : state) {
    hs::Engine::get().tick(1.0f / 60.0f);
    GamePlayScript::currentTime = 300.0f;  // keep the mission running
  }
  hs::Engine::get().reset();
}
BENCHMARK(GamePlayFrame)->Unit(benchmark::kMicrosecond);

void LoadGamePlayScene(benchmark::State& state) {
  prepare(10);
  for (auto _ : state) {
    hs::SceneManager::loadScene("GamePlay");
    hs::Engine::get().tick(1.0f / 60.0f);  // runs the starts
  }
  hs::Engine::get().reset();
}
BENCHMARK(LoadGamePlayScene)->Unit(benchmark::kMillisecond);

}  // namespace
