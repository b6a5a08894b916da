#include <gtest/gtest.h>

#include <cmath>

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
  nlohmann::json carrier =
      object("Truck", {0, 0, 0}, {}, {object("Bed", {0, 1, 0}, {body(1, true), box({4, 0.2f, 2})})});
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
  scene({object("Hook", {0, 5, 0}, {body(), box({0.5f, 0.5f, 0.5f})}),
         object("Pipe", {0, 4.5f, 0}, {box({2, 0.4f, 0.4f})})});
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

// How a carrier moves: by its transform (with or without a kinematic body) or
// as a dynamic body of its own.
struct CarrierCase {
  const char* name;
  nlohmann::json body;  // the carrier's Rigidbody, or null
  bool byVelocity;
};

class CarriedBodyTest : public ReparentTest, public ::testing::WithParamInterface<CarrierCase> {
protected:
  void SetUp() override {
    ReparentTest::SetUp();
    nlohmann::json parts = {box({0.5f, 0.5f, 0.5f})};
    if (!GetParam().body.is_null()) parts.push_back(GetParam().body);
    scene({ground(), object("Carrier", {0, 3, 0}, parts), object("Stone", {0, 0.5f, 0}, {body(), box({1, 1, 1})})});
    if (Rigidbody* rb = at("/Carrier")->getComponent<Rigidbody>()) rb->setUseGravity(false);
  }
  // Three metres along x in 60 steps.
  void moveCarrier() {
    for (int i = 0; i < 60; ++i) {
      if (GetParam().byVelocity)
        at("/Carrier")->getComponent<Rigidbody>()->setVelocity({0.05f / Time::fixedDeltaTime, 0, 0});
      else at("/Carrier")->transform().localPosition.x += 0.05f;
      steps(1);
    }
    ASSERT_NEAR(pos("/Carrier").x, 3.0f, 0.05f);
  }
};

// A stone resting on the ground, made a child of a carrier that drives off:
// the physics owns its world pose, so it stays where it lies.
TEST_P(CarriedBodyTest, RestingChildStaysWhileItsParentMoves) {
  steps(150);
  at("/Stone")->setParent(at("/Carrier"));
  steps(1);
  moveCarrier();
  EXPECT_LT(glm::length(pos("/Carrier/Stone") - glm::vec3(0, 0.5f, 0)), 0.01f);
}

// Its own transform, set by the game, still places it (relative to the parent).
TEST_P(CarriedBodyTest, SettingTheChildsOwnPoseStillPlacesIt) {
  at("/Stone")->setParent(at("/Carrier"));
  moveCarrier();
  at("/Carrier/Stone")->transform().localPosition = {0, -1, 0};
  float placedAt = pos("/Carrier").x;
  steps(1);
  EXPECT_NEAR(pos("/Carrier/Stone").x, placedAt, 0.01f);
  steps(90);
  EXPECT_NEAR(pos("/Carrier/Stone").y, 0.5f, 0.01f);  // fell from there to the ground
  EXPECT_NEAR(pos("/Carrier/Stone").x, placedAt, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Carriers, CarriedBodyTest,
                         ::testing::Values(CarrierCase{"PlainObject", nullptr, false},
                                           CarrierCase{"KinematicBody", PhysicsFixture::body(1, true), false},
                                           CarrierCase{"DynamicBody", PhysicsFixture::body(1), true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A load let go under a hook that keeps swinging falls straight down.
TEST_F(ReparentTest, ReleasedLoadUnderAMovingHookFallsStraight) {
  scene({ground(), object("Hook", {0, 6, 0}, {}, {object("Load", {0, -1, 0}, {body(1, true), box({1, 1, 1})})})});
  steps(1);
  at("/Hook/Load")->getComponent<Rigidbody>()->setKinematic(false);
  for (int i = 0; i < 90; ++i) {
    at("/Hook")->transform().localPosition.x = 2.0f * std::sin(0.1f * i);
    steps(1);
  }
  EXPECT_LT(std::abs(pos("/Hook/Load").x), 0.01f);
  EXPECT_NEAR(pos("/Hook/Load").y, 0.5f, 0.01f);
}

}  // namespace
}  // namespace hs::test
