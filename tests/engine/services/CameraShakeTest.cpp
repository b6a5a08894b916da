/*
 * Drives a camera shake through stress, draining, pausing, outside movement and disabling, and
 * compares the object's pose with the one it had at rest. Stress adds to a trauma value that
 * drains with game time, and the offset is bounded by its square. Tests that end at rest compare
 * poses exactly, so any rounding left behind by the shake would fail them.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/services/CameraShake.h"
#include "tests/support/EngineFixture.h"

namespace hs {
namespace {

using nlohmann::json;
using namespace hs::test;

class CameraShakeTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    json cam = {{"name", "Cam"},
                {"position", {1, 2, 3}},
                {"rotation", {10, 20, 0}},
                {"components", {{{"type", "CameraShake"}, {"maxOffset", 0.5}, {"maxAngle", 4}}}}};
    // Same pose and settings under another name, so that two shakes can be compared with each
    // other.
    json twin = cam;
    twin["name"] = "Twin";
    loadJson("S", {{"objects", {cam, twin}}});
    frames(1);
    // Read back from the transform rather than computed from the angles in the scene, since the
    // tests compare it for exact equality.
    restPosition = transform().localPosition;
    restRotation = transform().localRotation;
  }
  Transform& transform(const char* path = "/Cam") { return at(path)->transform(); }
  CameraShake& shake(const char* path = "/Cam") { return *at(path)->getComponent<CameraShake>(); }
  float offset() { return glm::length(transform().localPosition - restPosition); }
  glm::vec3 restPosition;
  glm::quat restRotation;
};

TEST_F(CameraShakeTest, StressShakesThenTheObjectSettlesExactlyAtRest) {
  shake().addStress(0.8f);
  float largest = 0.0f;
  bool turned = false;
  for (int i = 0; i < 20; ++i) {
    frames(1);
    largest = std::max(largest, offset());
    turned |= transform().localRotation != restRotation;
    // With trauma at most 0.8, each axis moves at most 0.5 × 0.64 = 0.32, and three such axes give
    // a length of at most √3 × 0.32, about 0.55.
    EXPECT_LE(offset(), 0.5f * std::sqrt(3.0f) * 0.8f * 0.8f + 1e-5) << "trauma² × maxOffset per axis";
  }
  EXPECT_GT(largest, 0.05f);
  EXPECT_TRUE(turned);
  step(1.0);  // 0.8 drains in about 0.53 s
  EXPECT_EQ(shake().trauma, 0.0f);
  EXPECT_EQ(transform().localPosition, restPosition);
  EXPECT_EQ(transform().localRotation, restRotation);
}

TEST_F(CameraShakeTest, TraumaIsClampedAndDrainsInGameTime) {
  shake().addStress(0.7f);
  shake().addStress(0.7f);
  // 0.7 + 0.7 would be 1.4; the sum stops at 1.
  EXPECT_EQ(shake().trauma, 1.0f);
  step(0.2);
  EXPECT_NEAR(shake().trauma, 1.0f - 1.5f * 0.2f, 1e-3);
  Time::setTimeScale(0.0f);
  glm::vec3 frozen = transform().localPosition;
  // Frames still run at time scale 0 but no game time passes, so trauma stays at 1 - 0.3 = 0.7.
  frames(30);
  EXPECT_NEAR(shake().trauma, 0.7f, 1e-3);
  EXPECT_EQ(transform().localPosition, frozen) << "a paused game holds the shake still";
}

TEST_F(CameraShakeTest, DoShakeByNameAndTheNoiseIsTheSameEveryRun) {
  ASSERT_TRUE(TypeRegistry::call(shake("/Cam"), "DoShake", 0.15));
  ASSERT_TRUE(TypeRegistry::call(shake("/Twin"), "DoShake", 0.15));
  EXPECT_FLOAT_EQ(shake().trauma, 0.15f);
  frames(3);
  EXPECT_NE(transform("/Cam").localPosition, restPosition);
  // The bound is 0.5 × 0.0225 × 2 = 0.0225, the factor 2 being a little above √3.
  EXPECT_LT(offset(), 0.5f * 0.15f * 0.15f * 2.0f) << "a small knock is a small shake";
  EXPECT_EQ(transform("/Cam").localPosition, transform("/Twin").localPosition);
  EXPECT_EQ(transform("/Cam").localRotation, transform("/Twin").localRotation);
}

TEST_F(CameraShakeTest, ShakesAroundANewPoseWhenSomethingElseMovesTheObject) {
  shake().addStress(0.6f);
  frames(5);
  glm::vec3 moved(10, 0, 0);
  // The shake has to take a position written from outside as its new rest, not pull the object
  // back to the old one. From 0.6 the offset is at most about 0.31, within the 0.5 allowed below.
  transform().localPosition = moved;  // a follow camera placing it
  frames(1);
  EXPECT_LT(glm::length(transform().localPosition - moved), 0.5f);
  step(1.0);
  EXPECT_EQ(transform().localPosition, moved);
}

TEST_F(CameraShakeTest, DisablingPutsTheObjectBack) {
  shake().addStress(1.0f);
  frames(5);
  shake().setEnabled(false);
  // No frame runs after disabling, so the pose and the trauma must be put back within that call.
  EXPECT_EQ(transform().localPosition, restPosition);
  EXPECT_EQ(transform().localRotation, restRotation);
  EXPECT_EQ(shake().trauma, 0.0f);
}

}  // namespace
}  // namespace hs
