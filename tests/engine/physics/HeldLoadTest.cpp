#include <gtest/gtest.h>

#include "engine/physics/GuardedWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

// A 4 x 1 x 2 m machine resting on the ground, with a deck on top at y 1.
class HeldLoadTest : public PhysicsFixture {
protected:
  void machineWith(json load) {
    scene({ground(), object("Machine", {0, 0.5f, 0}, {body(2000), box({4, 1, 2})}, {std::move(load)})});
  }
  Rigidbody& machine() { return *at("/Machine")->getComponent<Rigidbody>(); }
  float fastest(const char* path, int n) {
    float top = 0.0f;
    for (int i = 0; i < n; ++i) {
      steps(1);
      top = std::max(top, glm::length(at(path)->getComponent<Rigidbody>()->velocity()));
    }
    return top;
  }
};

// Forks that hold a crate half inside the machine: the crate follows the
// machine, so a contact between them would push the machine for ever.
TEST_F(HeldLoadTest, AHeldLoadNeverCollidesWithTheMachineThatHoldsIt) {
  machineWith(object("Crate", {1.8f, 0.3f, 0}, {body(1, true), box({1, 1, 1}), probe("crate")}));
  EXPECT_LT(fastest("/Machine", 100), 0.2f);
  EXPECT_LT(glm::length(machine().transform().position() - glm::vec3(0, 0.5f, 0)), 0.05f);
  for (const std::string& line : probeLog()) EXPECT_EQ(line.find("Machine"), std::string::npos) << line;
}

TEST_F(HeldLoadTest, ALooseLoadKeepsCollidingWithItsMachine) {
  // A stone made a child of the machine, resting on its deck.
  machineWith(object("Stone", {0, 1.0f, 0}, {body(50), box({1, 1, 1})}));
  steps(100);
  EXPECT_NEAR(at("/Machine/Stone")->transform().position().y, 1.5f, 0.05f);
}

TEST_F(HeldLoadTest, ABodyHangingFromAHeldPartNeverCollidesWithTheMachine) {
  // A bar on a hinge to a kinematic pick point of the machine, hanging down
  // into the machine's body: it hangs on where it is, not pushed out.
  json pick = object("Pick", {0, 1.2f, 0}, {body(1, true)});
  json hinge = {
      {"type", "HingeJoint"}, {"connectedBody", "/Machine/Pick"}, {"anchor", {0, 0.7f, 0}}, {"axis", {1, 0, 0}}};
  scene({ground(), object("Machine", {0, 0.5f, 0}, {body(2000), box({4, 1, 2})}, {pick}),
         object("Bar", {0, 1.0f, 0}, {body(60), box({0.2f, 1.4f, 0.2f}), hinge})});
  steps(50);
  EXPECT_LT(glm::length(at("/Bar")->transform().position() - glm::vec3(0, 1.0f, 0)), 0.05f);
  EXPECT_LT(glm::length(machine().velocity()), 0.05f);
}

// A kinematic part put down deep inside a body (a load set on a hook at once)
// jumps: it pushes the body out at a plausible speed, never at the jump's.
TEST_F(HeldLoadTest, AJumpingKinematicBodyPushesAtAPlausibleSpeed) {
  scene({ground(), object("Box", {0, 0.5f, 0}, {body(10), box({1, 1, 1})}),
         object("Part", {-3, 0.5f, 0}, {body(1, true), box({1, 1, 1})})});
  steps(20);
  at("/Part")->transform().setPosition({-0.2f, 0.5f, 0});  // 2.8 m in one step, 0.8 m into the box
  float top = fastest("/Box", 20);
  EXPECT_GT(top, 0.5f);  // pushed
  EXPECT_LE(top, GuardedWorld::kMaxSpeed + 0.01f);
}

}  // namespace
}  // namespace hs::test
