/*
 * Checks how a bar glides and turns onto a target object, and that its collider comes on only when
 * both position and rotation have arrived. The fixture builds the two objects, and the tests step
 * time and read the remaining distance, the yaw and the collider state.
 */
#include "engine/physics/Collider.h"
#include "game/machines/MoveToPoint.h"
#include "tests/support/EngineFixture.h"

namespace {

using nlohmann::json;

class MoveToPointTest : public hs::test::EngineFixture {
protected:
  void build(glm::vec3 target, glm::vec3 targetRotation) {
    // The collider starts disabled, so finding it enabled later proves the arrival was noticed.
    json bar = {{"name", "Bar"},
                {"components",
                 {{{"type", "BoxCollider"}, {"enabled", false}, {"isTrigger", true}},
                  {{"type", "MoveToPoint"}, {"target", "/Target"}}}}};
    json goal = {{"name", "Target"},
                 {"position", {target.x, target.y, target.z}},
                 {"rotation", {targetRotation.x, targetRotation.y, targetRotation.z}}};
    loadJson("S", {{"objects", {bar, goal}}});
  }
  static bool colliderOn() { return at("/Bar")->getComponent<hs::Collider>()->enabled(); }
  static float distance() {
    return glm::length(at("/Bar")->transform().position() - at("/Target")->transform().position());
  }
};

TEST_F(MoveToPointTest, GlidesThirtyUnitsInAboutASecondAndOnlyThenEnablesTheCollider) {
  build({30, 0, 0}, {0, 0, 0});
  // The distance d shrinks by d + 15 a second, so from 30 it follows 45 * exp(-t) - 15: about 0.75
  // is left at 1.05 s and nothing from 1.1 s on.
  step(1.05);
  EXPECT_GT(distance(), 0.0f);
  EXPECT_FALSE(colliderOn());
  step(0.1);  // the easing and the 15-unit approach add up to ln 3 = 1.1 s
  EXPECT_EQ(distance(), 0.0f);
  EXPECT_TRUE(colliderOn());
  step(1.0);
  EXPECT_EQ(distance(), 0.0f) << "it keeps the object on the target";
}

TEST_F(MoveToPointTest, TurnsAtMost150DegreesASecondAndWaitsForTheRotationToo) {
  build({1, 0, 0}, {0, 90, 0});
  // 150 * 0.3 = 45 degrees, half the turn, while the single unit of distance is long covered. The
  // full 90 degrees need 0.6 s, and the second step ends at 0.65 s.
  step(0.3);
  EXPECT_NEAR(at("/Bar")->transform().eulerAngles().y, 45.0f, 0.5f);
  EXPECT_EQ(distance(), 0.0f);
  EXPECT_FALSE(colliderOn()) << "in place but not yet turned";
  step(0.35);
  EXPECT_NEAR(at("/Bar")->transform().eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_TRUE(colliderOn());
}

TEST_F(MoveToPointTest, AMovingTargetLeavesTheColliderAsItWas) {
  build({30, 0, 0}, {0, 0, 0});
  // The target runs off by 0.5 a frame, 90 units in all, so the bar never arrives.
  for (int i = 0; i < 180; ++i) {
    at("/Target")->transform().localPosition.z += 0.5f;
    frames(1);
  }
  EXPECT_FALSE(colliderOn());
  EXPECT_GT(distance(), 0.0f);
}

}  // namespace
