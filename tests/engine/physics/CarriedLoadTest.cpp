#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

// A 4 x 0.2 x 2 m platform moved by its transform (forks, a bed on a
// machine) 1 m above the ground, a 0.5 m stone resting on it, and a trigger
// zone on the ground beside its +x end.
class CarriedLoadTest : public PhysicsFixture {
protected:
  static json stone(glm::vec3 at) { return object("Stone", at, {body(50), box({0.5f, 0.5f, 0.5f})}); }
  // With `child` the stone is made a child of the platform (as a carrier's
  // trigger does), otherwise it merely rests on it.
  void platformWithStone(bool child, json more = json::array()) {
    json platform = object("Platform", {0, 1, 0}, {body(100, true), box({4, 0.2f, 2})});
    json objects =
        json::array({ground(), platform, object("Zone", {3, 0.4f, 0}, {box({3, 0.8f, 4}, true), probe("zone")})});
    if (child) objects[1]["children"].push_back(stone({1, 0.35f, 0}));
    else objects.push_back(stone({1, 1.35f, 0}));
    for (json& o : more) objects.push_back(o);
    scene(objects);
  }
  GameObject* stoneObject() {
    for (const char* path : {"/Platform/Stone", "/Machine/Stone", "/Stone"})
      if (GameObject* o = at(path)) return o;
    return nullptr;
  }
  Rigidbody& stoneBody() { return *stoneObject()->getComponent<Rigidbody>(); }
  bool carried() { return stoneBody().record()->carrier != nullptr; }
  Transform& platform() { return at("/Platform")->transform(); }
  // Contacts the solver would work on between the stone and anything.
  int stoneContacts() {
    btDispatcher& d = *PhysicsWorld::get().dynamics().getDispatcher();
    const btCollisionObject* s = stoneBody().bulletBody();
    int n = 0;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
      const btPersistentManifold& m = *d.getManifoldByIndexInternal(i);
      if ((m.getBody0() == s || m.getBody1() == s) && m.getBody0()->hasContactResponse() &&
          m.getBody1()->hasContactResponse())
        n += m.getNumContacts();
    }
    return n;
  }
  // The platform driven along its x for `n` steps, from the speed it had to
  // `speed` at 1 m/s² (or at once), turning about y by `turn` degrees a step.
  void drive(int n, float speed, float turn = 0.0f, bool atOnce = false) {
    for (int i = 0; i < n; ++i) {
      float change = atOnce ? speed - speed_ : glm::clamp(speed - speed_, -0.02f, 0.02f);
      speed_ += change;
      platform().localPosition += platform().localRotation * glm::vec3(speed_ * Time::fixedDeltaTime, 0, 0);
      platform().localRotation = glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * platform().localRotation;
      steps(1);
    }
  }
  // The platform rolled about its length (z) to `degrees` over `n` steps, its +x end down.
  void tip(float degrees, int n) {
    for (int i = 1; i <= n; ++i) {
      platform().localRotation = glm::angleAxis(glm::radians(-degrees * i / n), glm::vec3(0, 0, 1));
      steps(1);
    }
  }
  float speed_ = 0.0f;
  int zoneEnters() { return static_cast<int>(std::count(probeLog().begin(), probeLog().end(), "zone.enter(Stone)")); }
};

TEST_F(CarriedLoadTest, AStoneAtRestOnItsCarrierRidesWithItWithoutContacts) {
  platformWithStone(true);
  steps(40);
  ASSERT_TRUE(carried());
  EXPECT_EQ(stoneContacts(), 0);
  glm::vec3 local = stoneObject()->transform().localPosition;
  drive(150, 3.0f);        // up to speed in 3 s
  drive(150, 3.0f, 0.4f);  // 9 m along a gentle curve
  EXPECT_TRUE(carried());
  EXPECT_EQ(stoneContacts(), 0);
  EXPECT_LT(glm::length(stoneObject()->transform().localPosition - local), 1e-4f);
  // To the game it is still a dynamic body, moving at the platform's speed.
  EXPECT_FALSE(stoneBody().isKinematic());
  EXPECT_NEAR(glm::length(stoneBody().velocity()), 3.0f, 0.1f);
}

// Carried, the stone still weighs on a machine the physics moves: the ground
// holds up both.
TEST_F(CarriedLoadTest, ACarriedStoneStillWeighsOnItsMachine) {
  scene({ground(), object("Machine", {0, 0.1f, 0}, {body(100), box({4, 0.2f, 2})}, {stone({1, 0.35f, 0})})});
  steps(60);
  ASSERT_TRUE(stoneBody().record()->carrier);
  const btCollisionObject* machine = at("/Machine")->getComponent<Rigidbody>()->bulletBody();
  btDispatcher& d = *PhysicsWorld::get().dynamics().getDispatcher();
  float impulse = 0.0f;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    const btPersistentManifold& m = *d.getManifoldByIndexInternal(i);
    if (m.getBody0() != machine && m.getBody1() != machine) continue;
    for (int p = 0; p < m.getNumContacts(); ++p) impulse += m.getContactPoint(p).getAppliedImpulse();
  }
  float support = impulse / (Time::fixedDeltaTime / PhysicsWorld::kSubsteps);  // of the last substep
  EXPECT_NEAR(support, 150 * 9.81f, 150 * 9.81f * 0.05f);
}

TEST_F(CarriedLoadTest, ALoadThatOnlyRestsOnAMachineIsNeverCarried) {
  platformWithStone(false);
  steps(40);
  EXPECT_FALSE(carried());
  EXPECT_GT(stoneContacts(), 0);
}

// A platform that stops dead: the stone slides on (and off its end) as a
// loose one does.
TEST_F(CarriedLoadTest, ASuddenStopLetsTheStoneSlideOnAsALooseOne) {
  glm::vec3 rest[2];
  for (bool child : {true, false}) {
    Engine::get().reset();
    speed_ = 0;
    platformWithStone(child);
    steps(40);
    drive(180, 3.0f);
    EXPECT_EQ(carried(), child);
    drive(1, 0.0f, 0.0f, true);  // from 3 m/s to a standstill at once
    EXPECT_FALSE(carried());
    steps(100);
    rest[child] = stoneObject()->transform().position() - platform().position();
  }
  EXPECT_GT(rest[0].x, 1.5f);  // slid on
  EXPECT_LT(glm::length(rest[0] - rest[1]), 0.3f);
}

// Tipped, the stone slides off into the zone, whether or not it had been
// carried: one enter each way, and it ends up in the same place.
TEST_F(CarriedLoadTest, TippedTheStoneIsLetGoAndCountedAsALooseOne) {
  glm::vec3 rest[2];
  for (bool child : {true, false}) {
    Engine::get().reset();
    probeLog().clear();
    platformWithStone(child);
    steps(40);
    EXPECT_EQ(carried(), child);
    tip(35, 50);
    EXPECT_FALSE(carried());
    steps(150);
    EXPECT_EQ(zoneEnters(), 1) << (child ? "carried" : "loose");
    rest[child] = stoneObject()->transform().position();
  }
  EXPECT_LT(glm::length(rest[0] - rest[1]), 0.3f);
  EXPECT_GT(rest[1].x, 1.5f);
}

TEST_F(CarriedLoadTest, SomethingFallingOnTheStoneLetsItGo) {
  json falling = object("Box", {1, 2.5f, 0}, {body(80), box({0.5f, 0.5f, 0.5f})});
  falling["active"] = false;
  platformWithStone(true, {falling});
  steps(40);
  ASSERT_TRUE(carried());
  at("/Box")->setActive(true);
  bool letGo = false;
  for (int i = 0; i < 40 && !letGo; ++i) {
    steps(1);
    letGo = !carried();
  }
  EXPECT_TRUE(letGo);
  steps(100);  // the box rests on the stone, the stone where it was
  EXPECT_NEAR(at("/Box")->transform().position().y, 1.85f, 0.03f);
  EXPECT_LT(glm::length(stoneObject()->transform().localPosition - glm::vec3(1, 0.35f, 0)), 0.03f);
}

TEST_F(CarriedLoadTest, AVelocityGivenToACarriedStoneMovesIt) {
  platformWithStone(true);
  steps(40);
  ASSERT_TRUE(carried());
  stoneBody().setVelocity({0, 4, 0});
  EXPECT_FALSE(carried());
  steps(10);
  EXPECT_GT(stoneObject()->transform().position().y, 1.9f);
}

TEST_F(CarriedLoadTest, TakenOffTheCarrierTheStoneFallsFree) {
  platformWithStone(true);
  steps(40);
  ASSERT_TRUE(carried());
  stoneObject()->setParent(nullptr, true);
  steps(1);
  EXPECT_FALSE(carried());
  platform().localPosition.z = 10;  // and the platform goes from under it
  steps(60);
  EXPECT_LT(stoneObject()->transform().position().y, 1.0f);
}

// The platform's body and shape gone while the stone is carried: the stone,
// still the platform's child, falls to the ground.
TEST_F(CarriedLoadTest, TheCarrierGoingLeavesTheStoneToFall) {
  platformWithStone(true);
  steps(40);
  ASSERT_TRUE(carried());
  destroy(at("/Platform")->getComponent<Rigidbody>());
  destroy(at("/Platform")->getComponent<Collider>());
  steps(60);
  EXPECT_FALSE(carried());
  EXPECT_NEAR(stoneObject()->transform().position().y, 0.25f, 0.03f);
  EXPECT_EQ(PhysicsWorld::get().bodies().size(), 1u);
}

}  // namespace
}  // namespace hs::test
