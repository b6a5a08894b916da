// A physics step of a level-sized world (200 bodies, 50 trigger volumes, a
// ground and a few walls) through the engine, against a bare Bullet world of
// the same shapes with the same solver settings and substeps.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <chrono>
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
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"

namespace {

constexpr int kColumns = 20, kRows = 10;  // 200 bodies on a 3 m grid
constexpr int kTriggers = 50;
constexpr float kSpacing = 3.0f;
constexpr int kSettleSteps = 250;  // 5 s: the stacks come to rest

// Counts what its trigger hears, as a site task would.
class Counter : public hs::Component {
public:
  int heard = 0;
  void onTriggerEnter(hs::Collider&) override { ++heard; }
  void onTriggerStay(hs::Collider&) override { ++heard; }
  void onTriggerExit(hs::Collider&) override { ++heard; }
};
const bool registered = hs::describe<Counter>("BenchTriggerCounter").done();

glm::vec3 bodyAt(int i) {
  return {(i % kColumns - kColumns / 2) * kSpacing, 0.5f + (i % 3) * 1.2f, (i / kColumns - kRows / 2) * kSpacing};
}
glm::vec3 triggerAt(int i) { return {bodyAt(i * 4).x, 1.0f, bodyAt(i * 4).z}; }
bool sphereAt(int i) { return i % 2 == 1; }

hs::GameObject* add(hs::Scene& scene, const char* name, glm::vec3 at) {
  auto* o = scene.addRoot(std::make_unique<hs::GameObject>(name));
  o->transform().localPosition = at;
  return o;
}

void buildEngineLevel(bool awake) {
  hs::Log::setEcho(false);
  hs::Engine::get().reset();
  hs::Time::reset();
  hs::Scene& s = hs::SceneManager::createScene("Level");
  add(s, "Ground", {0, -0.5f, 0})->addComponent<hs::BoxCollider>()->setSize({200, 1, 200});
  for (int w = 0; w < 4; ++w)
    add(s, "Wall", {w * 20.0f - 30.0f, 2, 20})->addComponent<hs::BoxCollider>()->setSize({10, 4, 1});
  for (int i = 0; i < kColumns * kRows; ++i) {
    hs::GameObject* o = add(s, "Body", bodyAt(i));
    o->addComponent<hs::Rigidbody>()->setMass(10);
    if (sphereAt(i)) o->addComponent<hs::SphereCollider>()->setRadius(0.5f);
    else o->addComponent<hs::BoxCollider>();
  }
  for (int i = 0; i < kTriggers; ++i) {
    hs::GameObject* o = add(s, "Zone", triggerAt(i));
    auto* c = o->addComponent<hs::BoxCollider>();
    c->setSize({2.5f, 2, 2.5f});
    c->setTrigger(true);
    o->addComponent<Counter>();
  }
  for (int i = 0; i < kSettleSteps; ++i) hs::Engine::get().tick(hs::Time::fixedDeltaTime);
  if (awake)
    for (auto& b : hs::PhysicsWorld::get().bodies()) b->body->forceActivationState(DISABLE_DEACTIVATION);
}

// The same world in plain Bullet.
struct BareLevel {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  btCollisionShape* keep(btCollisionShape* s) {
    shapes.emplace_back(s);
    return s;
  }
  // Static bodies of mass 0, as plain Bullet programs make them (Bullet lets them sleep).
  void addStatic(btCollisionShape* shape, glm::vec3 at, bool trigger) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    auto o = std::make_unique<btRigidBody>(info);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    if (trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o->setFriction(0.6f);
    world.addRigidBody(o.get());
    objects.push_back(std::move(o));
  }
  explicit BareLevel(bool awake) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_splitImpulse = true;
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    addStatic(keep(new btBoxShape(btVector3(100, 0.5f, 100))), {0, -0.5f, 0}, false);
    for (int w = 0; w < 4; ++w)
      addStatic(keep(new btBoxShape(btVector3(5, 2, 0.5f))), {w * 20.0f - 30.0f, 2, 20}, false);
    btCollisionShape* box = keep(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)));
    btCollisionShape* ball = keep(new btSphereShape(0.5f));
    for (int i = 0; i < kColumns * kRows; ++i) {
      btCollisionShape* shape = sphereAt(i) ? ball : box;
      btVector3 inertia;
      shape->calculateLocalInertia(10, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(10, nullptr, shape, inertia);
      auto b = std::make_unique<btRigidBody>(info);
      glm::vec3 p = bodyAt(i);
      b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      b->setSleepingThresholds(0.08f, 0.08f);
      b->setFriction(0.6f);
      b->setDamping(0.0f, 1.0f - std::exp(-0.05f));
      world.addRigidBody(b.get());
      objects.push_back(std::move(b));
    }
    btCollisionShape* zone = keep(new btBoxShape(btVector3(1.25f, 1, 1.25f)));
    for (int i = 0; i < kTriggers; ++i) addStatic(zone, triggerAt(i), true);
    for (int i = 0; i < kSettleSteps; ++i) step();
    if (awake)
      for (auto& o : objects)
        if (!o->isStaticObject()) o->forceActivationState(DISABLE_DEACTIVATION);
  }
  ~BareLevel() {
    for (auto& o : objects) world.removeRigidBody(btRigidBody::upcast(o.get()));
  }
  void step() { world.stepSimulation(hs::Time::fixedDeltaTime, 4, hs::Time::fixedDeltaTime / 4); }
};

void BM_EngineStep(benchmark::State& state) {
  buildEngineLevel(state.range(0) != 0);
  for (auto _ : state) hs::Engine::get().tick(hs::Time::fixedDeltaTime);
  state.counters["triggerPairs"] = static_cast<double>(hs::PhysicsWorld::get().contacts().triggerPairs());
  int active = 0;
  for (auto& b : hs::PhysicsWorld::get().bodies()) active += b->body->isActive() ? 1 : 0;
  state.counters["activeBodies"] = active;
  hs::Engine::get().reset();
}
BENCHMARK(BM_EngineStep)->ArgName("awake")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BareBulletStep(benchmark::State& state) {
  BareLevel level(state.range(0) != 0);
  for (auto _ : state) level.step();
}
BENCHMARK(BM_BareBulletStep)->ArgName("awake")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Both in one run, alternating in blocks, so the ratio is measured on the same machine state.
void BM_EngineOverBareRatio(benchmark::State& state) {
  bool awake = state.range(0) != 0;
  buildEngineLevel(awake);
  BareLevel bare(awake);
  using Clock = std::chrono::steady_clock;
  Clock::duration engine{}, plain{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < 20; ++i) hs::Engine::get().tick(hs::Time::fixedDeltaTime);
    auto t1 = Clock::now();
    for (int i = 0; i < 20; ++i) bare.step();
    auto t2 = Clock::now();
    engine += t1 - t0;
    plain += t2 - t1;
  }
  double steps = 20.0 * static_cast<double>(state.iterations());
  state.counters["engine_us"] = std::chrono::duration<double, std::micro>(engine).count() / steps;
  state.counters["bare_us"] = std::chrono::duration<double, std::micro>(plain).count() / steps;
  state.counters["ratio"] =
      std::chrono::duration<double>(engine).count() / std::chrono::duration<double>(plain).count();
  hs::Engine::get().reset();
}
BENCHMARK(BM_EngineOverBareRatio)->ArgName("awake")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
