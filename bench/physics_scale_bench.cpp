// The engine's physics at sizes far beyond a level: tearing down a scene of
// 16k bodies (the goal: under 20 ms), and a step of 1000 bodies inside 4000
// trigger volumes, each volume with a listener, against a bare Bullet world
// of the same objects (the goal: at most 1.5x).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactReporter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

// This thread's CPU time: on a shared machine the wall clock stretches with
// the load, and a ratio of two wall times taken moments apart swings with it.
struct CpuClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<CpuClock>;
  static constexpr bool is_steady = true;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
  }
};

class ZoneListener : public hs::Component {
public:
  int heard = 0;
  void onTriggerEnter(hs::Collider&) override { ++heard; }
  void onTriggerStay(hs::Collider&) override { ++heard; }
  void onTriggerExit(hs::Collider&) override { ++heard; }
};
const bool registered = hs::describe<ZoneListener>("BenchZoneListener").done();

glm::vec3 gridAt(int i, int columns, float spacing, float y) {
  return {(i % columns - columns / 2) * spacing, y, (i / columns - columns / 2) * spacing};
}

hs::GameObject* add(hs::Scene& scene, const char* name, glm::vec3 at) {
  auto* o = scene.addRoot(std::make_unique<hs::GameObject>(name));
  o->transform().localPosition = at;
  return o;
}

void freshEngine() {
  hs::Log::setEcho(false);
  hs::Engine::get().reset();
  hs::Time::reset();
}

constexpr int kMaxSettleSteps = 600;

int awakeBodies(btDynamicsWorld& world) {
  int n = 0;
  for (int i = 0; i < world.getNumCollisionObjects(); ++i)
    if (const btCollisionObject* o = world.getCollisionObjectArray()[i]; !o->isStaticObject() && o->isActive()) ++n;
  return n;
}
bool anyAwake(btDynamicsWorld& world) { return awakeBodies(world) > 0; }

// Bodies resting on a ground; each body sits inside `zonesPerBody` trigger volumes.
void buildWorld(int bodies, int zonesPerBody, bool awake) {
  freshEngine();
  hs::Scene& s = hs::SceneManager::createScene("Scale");
  add(s, "Ground", {0, -0.5f, 0})->addComponent<hs::BoxCollider>()->setSize({1000, 1, 1000});
  int columns = static_cast<int>(std::ceil(std::sqrt(bodies)));
  for (int i = 0; i < bodies; ++i) {
    hs::GameObject* o = add(s, "Body", gridAt(i, columns, 2.0f, 0.5f));
    o->addComponent<hs::Rigidbody>()->setMass(10);
    o->addComponent<hs::BoxCollider>();
    for (int z = 0; z < zonesPerBody; ++z) {
      glm::vec3 at = gridAt(i, columns, 2.0f, 0.5f) + glm::vec3(0.2f * (z % 2), 0.3f * z, 0.2f * (z / 2));
      hs::GameObject* zone = add(s, "Zone", at);
      auto* c = zone->addComponent<hs::BoxCollider>();
      c->setSize({1.2f, 1.2f, 1.2f});
      c->setTrigger(true);
      zone->addComponent<ZoneListener>();
    }
  }
  // Resting means asleep: Bullet waits two seconds of stillness.
  for (int i = 0; i < 50 || (!awake && i < kMaxSettleSteps && anyAwake(hs::PhysicsWorld::get().dynamics())); ++i)
    hs::Engine::get().tick(hs::Time::fixedDeltaTime);
  if (awake)
    for (auto& b : hs::PhysicsWorld::get().bodies()) b->body->forceActivationState(DISABLE_DEACTIVATION);
}

// The same objects in plain Bullet, with the engine's solver settings and substeps.
struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape ground{btVector3(500, 0.5f, 500)};
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape zone{btVector3(0.6f, 0.6f, 0.6f)};
  std::vector<std::unique_ptr<btRigidBody>> objects;

  void addStatic(btCollisionShape* shape, glm::vec3 at, bool trigger) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    auto o = std::make_unique<btRigidBody>(info);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    if (trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addRigidBody(o.get());
    objects.push_back(std::move(o));
  }
  BareWorld(int bodies, int zonesPerBody, bool awake) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_splitImpulse = true;
    addStatic(&ground, {0, -0.5f, 0}, false);
    int columns = static_cast<int>(std::ceil(std::sqrt(bodies)));
    for (int i = 0; i < bodies; ++i) {
      btVector3 inertia;
      box.calculateLocalInertia(10, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(10, nullptr, &box, inertia);
      auto b = std::make_unique<btRigidBody>(info);
      glm::vec3 p = gridAt(i, columns, 2.0f, 0.5f);
      b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      b->setSleepingThresholds(0.08f, 0.08f);
      world.addRigidBody(b.get());
      objects.push_back(std::move(b));
      for (int z = 0; z < zonesPerBody; ++z)
        addStatic(&zone, p + glm::vec3(0.2f * (z % 2), 0.3f * z, 0.2f * (z / 2)), true);
    }
    for (int i = 0; i < 50 || (!awake && i < kMaxSettleSteps && anyAwake(world)); ++i) step();
    if (awake)
      for (auto& o : objects)
        if (!o->isStaticObject()) o->forceActivationState(DISABLE_DEACTIVATION);
  }
  ~BareWorld() {
    for (auto& o : objects) world.removeRigidBody(o.get());
  }
  void step() {
    world.stepSimulation(hs::Time::fixedDeltaTime, hs::PhysicsWorld::kSubsteps,
                         hs::Time::fixedDeltaTime / hs::PhysicsWorld::kSubsteps);
  }
};

// The scene with every body in it unloaded at once, as a scene change does.
void BM_TearDownBodies(benchmark::State& state) {
  int bodies = static_cast<int>(state.range(0));
  double unload = 0, drop = 0;
  for (auto _ : state) {
    state.PauseTiming();
    buildWorld(bodies, 0, false);
    state.ResumeTiming();
    auto t0 = Clock::now();
    hs::SceneManager::unloadAll();
    auto t1 = Clock::now();
    hs::Engine::get().tick(hs::Time::fixedDeltaTime);  // the world drops what has gone
    auto t2 = Clock::now();
    unload += std::chrono::duration<double, std::milli>(t1 - t0).count();
    drop += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["teardown_ms"] = (unload + drop) / n;
  state.counters["unload_ms"] = unload / n;
  state.counters["nextStep_ms"] = drop / n;
  hs::Engine::get().reset();
}
BENCHMARK(BM_TearDownBodies)->Arg(1000)->Arg(16000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Engine and bare steps alternating in blocks, timed in CPU time, so the ratios are measured on
// the same machine state: against Bullet stepping the same objects (the
// zones as contact-free objects), and against Bullet stepping the bodies
// alone (what the 4000 zones with their reports add on top).
void BM_TriggersOverBareRatio(benchmark::State& state) {
  bool awake = state.range(0) != 0;
  buildWorld(1000, 4, awake);
  BareWorld bare(1000, 4, awake);
  BareWorld bodiesOnly(1000, 0, awake);
  CpuClock::duration engine{}, plain{}, bodies{};
  for (auto _ : state) {
    auto t0 = CpuClock::now();
    for (int i = 0; i < 10; ++i) hs::Engine::get().tick(hs::Time::fixedDeltaTime);
    auto t1 = CpuClock::now();
    for (int i = 0; i < 10; ++i) bare.step();
    auto t2 = CpuClock::now();
    for (int i = 0; i < 10; ++i) bodiesOnly.step();
    auto t3 = CpuClock::now();
    engine += t1 - t0;
    plain += t2 - t1;
    bodies += t3 - t2;
  }
  double steps = 10.0 * static_cast<double>(state.iterations());
  auto us = [&](CpuClock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / steps; };
  state.counters["engine_us"] = us(engine);
  state.counters["bare_us"] = us(plain);
  state.counters["bareBodies_us"] = us(bodies);
  state.counters["ratio"] = us(engine) / us(plain);
  state.counters["ratioOverBodies"] = us(engine) / us(bodies);
  state.counters["awakeBodies"] = awakeBodies(hs::PhysicsWorld::get().dynamics());
  state.counters["triggerPairs"] = static_cast<double>(hs::PhysicsWorld::get().contacts().triggerPairs());
  hs::Engine::get().reset();
}
BENCHMARK(BM_TriggersOverBareRatio)->ArgName("awake")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The engine's step alone, with and without the zones, to profile on its own.
void BM_EngineStep(benchmark::State& state) {
  buildWorld(1000, static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) hs::Engine::get().tick(hs::Time::fixedDeltaTime);
  state.counters["awakeBodies"] = awakeBodies(hs::PhysicsWorld::get().dynamics());
  hs::Engine::get().reset();
}
BENCHMARK(BM_EngineStep)
    ->ArgNames({"zonesPerBody", "awake"})
    ->ArgsProduct({{0, 4}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
