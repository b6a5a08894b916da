#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hs::test {
namespace {

class ReparentTest : public PhysicsFixture {
protected:
  glm::vec3 pos(const char* path) { return at(path)->transform().position(); }
};

// A load hooked onto a turned, moved carrier keeps its world pose and keeps falling.
TEST_F(ReparentTest, DynamicBodyKeepsItsWorldPoseUnderANewParent) {
  scene({object("Carrier", {3, 2, -1}, {}), object("Load", {0, 10, 0}, {body(), box({1, 1, 1})})});
  at("/Carrier")->transform().setLocalEulerAngles({0, 90, 30});
  steps(10);
  glm::vec3 before = pos("/Load");
  float speed = at("/Load")->getComponent<Rigidbody>()->velocity().y;
  at("/Load")->setParent(at("/Carrier"));
  EXPECT_LT(glm::length(pos("/Carrier/Load") - before), 1e-4f);
  steps(1);
  float expected = before.y + (speed - 9.81f * Time::fixedDeltaTime) * Time::fixedDeltaTime;
  EXPECT_NEAR(pos("/Carrier/Load").y, expected, 2e-3f);  // no jump, no lost speed
  EXPECT_NEAR(pos("/Carrier/Load").x, 0.0f, 1e-4f);
}

TEST_F(ReparentTest, KinematicChildFollowsItsParent) {
  nlohmann::json carrier = object("Truck", {0, 0, 0}, {},
                                  {object("Bed", {0, 1, 0}, {body(1, true), box({4, 0.2f, 2})})});
  scene({carrier, object("Crate", {0, 1.6f, 0}, {body(), box({1, 1, 1})})});
  steps(30);
  EXPECT_NEAR(pos("/Crate").y, 1.6f, 0.01f);  // resting on the bed
  // The truck (no body of its own) rises: the bed goes with it and lifts the crate.
  for (int i = 1; i <= 50; ++i) {
    at("/Truck")->transform().localPosition.y = 0.02f * i;
    steps(1);
  }
  steps(60);
  EXPECT_NEAR(pos("/Crate").y, 2.6f, 0.02f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({1.8f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject(), at("/Truck/Bed"));
  EXPECT_NEAR(hit.point.y, 2.1f, 1e-3f);
}

TEST_F(ReparentTest, ColliderTakenUnderABodyJoinsItAndLeavesItAgain) {
  scene({object("Hook", {0, 5, 0}, {body(), box({0.5f, 0.5f, 0.5f})}), object("Pipe", {0, 4.5f, 0}, {box({2, 0.4f, 0.4f})})});
  at("/Hook")->getComponent<Rigidbody>()->setUseGravity(false);
  at("/Pipe")->setParent(at("/Hook"));
  steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0.9f, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject(), at("/Hook/Pipe"));
  EXPECT_EQ(hit.rigidbody, at("/Hook")->getComponent<Rigidbody>());
  // Laid down: a static collider again, where it was let go.
  at("/Hook/Pipe")->setParent(nullptr);
  at("/Hook")->getComponent<Rigidbody>()->setUseGravity(true);
  steps(20);
  EXPECT_EQ(pos("/Pipe"), glm::vec3(0, 4.5f, 0));
  ASSERT_TRUE(Physics::raycast({0.9f, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject(), at("/Pipe"));
  EXPECT_EQ(hit.rigidbody, nullptr);
}

}  // namespace
}  // namespace hs::test
