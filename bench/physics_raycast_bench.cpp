// Ray casts onto a level: 200 bodies, 50 triggers (skipped by rays), ground on layer 8.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

namespace {

void buildLevel() {
  hs::Log::setEcho(false);
  hs::Engine::get().reset();
  hs::Time::reset();
  hs::Scene& s = hs::SceneManager::createScene("Level");
  auto add = [&](glm::vec3 at) {
    auto* o = s.addRoot(std::make_unique<hs::GameObject>("Object"));
    o->transform().localPosition = at;
    return o;
  };
  hs::GameObject* ground = add({0, -0.5f, 0});
  ground->layer = 8;
  ground->addComponent<hs::BoxCollider>()->setSize({200, 1, 200});
  for (int i = 0; i < 200; ++i) {
    hs::GameObject* o = add({(i % 20 - 10) * 3.0f, 0.5f, (i / 20 - 5) * 3.0f});
    o->addComponent<hs::Rigidbody>();
    o->addComponent<hs::BoxCollider>();
  }
  for (int i = 0; i < 50; ++i) {
    auto* c = add({(i % 10 - 5) * 6.0f + 1.5f, 1, (i / 10 - 2) * 6.0f})->addComponent<hs::BoxCollider>();
    c->setSize({3, 2, 3});
    c->setTrigger(true);
  }
  for (int i = 0; i < 100; ++i) hs::Engine::get().tick(hs::Time::fixedDeltaTime);
}

// Straight down from 20 m at points spread over the grid.
void BM_RaycastDown(benchmark::State& state) {
  buildLevel();
  int mask = state.range(0) ? hs::Physics::layerMask({8}) : hs::Physics::AllLayers;
  hs::RaycastHit hit;
  int i = 0, hits = 0;
  for (auto _ : state) {
    glm::vec3 from((i % 37 - 18) * 1.6f, 20, (i % 23 - 11) * 1.4f);
    hits += hs::Physics::raycast(from, {0, -1, 0}, 40.0f, mask, hit) ? 1 : 0;
    ++i;
  }
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(i);
  hs::Engine::get().reset();
}
BENCHMARK(BM_RaycastDown)->ArgName("groundLayerOnly")->Arg(0)->Arg(1);

// Long, shallow rays across the level: many candidates on the way.
void BM_RaycastAcross(benchmark::State& state) {
  buildLevel();
  hs::RaycastHit hit;
  int i = 0;
  for (auto _ : state) {
    glm::vec3 from(-40, 0.5f, (i % 30 - 15) * 1.0f);
    benchmark::DoNotOptimize(hs::Physics::raycast(from, {1, -0.005f, 0.02f}, 100.0f, hs::Physics::AllLayers, hit));
    ++i;
  }
  hs::Engine::get().reset();
}
BENCHMARK(BM_RaycastAcross);

}  // namespace
