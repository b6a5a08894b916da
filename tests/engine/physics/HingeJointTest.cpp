#include <gtest/gtest.h>

#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

// A 2 m long arm hanging on a pin at the top of its length, no gravity unless asked.
class HingeJointTest : public PhysicsFixture {
protected:
  // Without a connected post the post is left out: the arm's pin overlaps it.
  void arm(json joint, bool gravity = false) {
    joint["type"] = "HingeJoint";
    json b = body(10);
    b["useGravity"] = gravity;
    b["angularDrag"] = 0.0f;
    json post = object("Post", {0, 5, 0}, {body(1, true), box({0.2f, 0.2f, 0.2f})});
    post["active"] = joint.contains("connectedBody");
    scene({post, object("Arm", {0, 4, 0}, {b, box({0.2f, 2, 0.2f}), joint})});
    steps(1);
  }
  HingeJoint& joint() { return *at("/Arm")->getComponent<HingeJoint>(); }
  glm::vec3 pin() { return at("/Arm")->transform().transformPoint({0, 1, 0}); }
};

TEST_F(HingeJointTest, TurnsOnlyAboutItsAxisThroughItsPin) {
  arm({{"connectedBody", "/Post"}, {"anchor", {0, 1, 0}}, {"axis", {0, 0, 1}}});
  ASSERT_TRUE(joint().isConnected());
  at("/Arm")->getComponent<Rigidbody>()->addForceAtPosition({30, 0, 10}, {0, 3, 0}, ForceMode::Impulse);
  steps(20);
  EXPECT_LT(glm::length(pin() - glm::vec3(0, 5, 0)), 0.01f);
  EXPECT_NEAR(at("/Arm")->transform().forward().z, 1.0f, 1e-3f);  // still in its plane
  EXPECT_GT(std::abs(joint().angle()), 10.0f);
}

TEST_F(HingeJointTest, LimitsHoldTheSwing) {
  arm({{"anchor", {0, 1, 0}}, {"axis", {0, 0, 1}}, {"useLimits", true}, {"minLimit", -20}, {"maxLimit", 20}}, true);
  at("/Arm")->getComponent<Rigidbody>()->addForceAtPosition({30, 0, 0}, {0, 3, 0}, ForceMode::Impulse);
  float widest = 0.0f;
  for (int i = 0; i < 50; ++i) {
    steps(1);
    widest = std::max(widest, std::abs(joint().angle()));
  }
  EXPECT_GT(widest, 15.0f);
  EXPECT_LT(widest, 23.0f);
  EXPECT_LT(glm::length(pin() - glm::vec3(0, 5, 0)), 0.02f);  // joined to the world
}

TEST_F(HingeJointTest, WorldHingeOnATurnedBodyKeepsItsAxis) {
  arm({{"anchor", {0, 1, 0}}, {"axis", {1, 0, 0}}}, true);
  // Turned a quarter about Y before the joint is made: the hinge axis is world -Z.
  at("/Arm")->transform().setLocalEulerAngles({0, 90, 0});
  at("/Arm")->getComponent<HingeJoint>()->setEnabled(false);
  at("/Arm")->getComponent<HingeJoint>()->setEnabled(true);
  steps(1);
  at("/Arm")->getComponent<Rigidbody>()->addForceAtPosition({30, 0, 0}, {0, 3, 0}, ForceMode::Impulse);
  for (int i = 0; i < 50; ++i) {
    steps(1);
    EXPECT_LT(glm::length(pin() - glm::vec3(0, 5, 0)), 0.01f);
    EXPECT_NEAR(std::abs(at("/Arm")->transform().right().z), 1.0f, 1e-3f);
  }
  EXPECT_GT(std::abs(joint().angle()), 10.0f);
}

TEST_F(HingeJointTest, MotorDrivesAtItsSpeed) {
  arm({{"connectedBody", "/Post"},
       {"anchor", {0, 1, 0}},
       {"axis", {0, 0, 1}},
       {"useMotor", true},
       {"motorTargetVelocity", 90},
       {"motorForce", 1000}});
  steps(25);  // 0.5 s
  EXPECT_NEAR(std::abs(joint().angle()), 45.0f, 3.0f);
  EXPECT_NEAR(std::abs(joint().velocity()), 90.0f, 2.0f);
  joint().setMotorTargetVelocity(0);
  steps(10);
  EXPECT_NEAR(joint().velocity(), 0.0f, 1.0f);
}

TEST_F(HingeJointTest, ReconnectsWhenABodyComesBack) {
  arm({{"connectedBody", "/Post"}, {"anchor", {0, 1, 0}}, {"axis", {0, 0, 1}}});
  at("/Post")->setActive(false);
  steps(1);
  EXPECT_FALSE(joint().isConnected());
  at("/Post")->setActive(true);
  steps(1);
  EXPECT_TRUE(joint().isConnected());
  destroy(at("/Post"));
  steps(1);
  EXPECT_TRUE(joint().isConnected());  // the body is gone: held by the world where it was
}

TEST_F(HingeJointTest, ASleepingArmFollowsItsKinematicPostWhenThePostMoves) {
  // A load hanging from a hook: the post is a kinematic part that its
  // transform carries; once the arm has slept, moving the post must drag it.
  arm({{"connectedBody", "/Post"}, {"anchor", {0, 1, 0}}, {"axis", {0, 0, 1}}}, true);
  Rigidbody& arm = *at("/Arm")->getComponent<Rigidbody>();
  for (int i = 0; i < 300 && !arm.isSleeping(); ++i) steps(1);
  ASSERT_TRUE(arm.isSleeping());
  for (int i = 0; i < 50; ++i) {  // 2 m along X in a second
    at("/Post")->transform().setPosition({0.04f * (i + 1), 5, 0});
    steps(1);
  }
  steps(10);
  EXPECT_LT(glm::length(pin() - glm::vec3(2, 5, 0)), 0.02f);
}

}  // namespace
}  // namespace hs::test
