#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/services/CameraShake.h"
#include "tests/engine/vehicle/VehicleFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

enum class View { Follow, Work, Orbit };

struct ShakeCase {
  const char* name;
  View view;
  bool shakeListedFirst;  // component order decides who runs first in lateUpdate
};

// Two driving cameras on the same vehicle, one of them with a CameraShake:
// the plain twin shows exactly where the shaken one would be without the shake.
class DrivingCameraShakeTest : public VehicleFixture, public testing::WithParamInterface<ShakeCase> {
protected:
  void build(bool shakeFirst) {
    json driving = {{"type", "DrivingCamera"}, {"target", "/Truck"}};
    json shake = {{"type", "CameraShake"}};
    json shaken = shakeFirst ? json{shake, driving} : json{driving, shake};
    scene({flatGround(), vehicle("Truck", {0, 0.5f, 0}), object("Cam", {0, 20, -40}, shaken),
           object("Twin", {0, 20, -40}, {driving})});
  }
  void enter(View view) {
    if (view == View::Work) {
      cam("/Cam").switchView();
      cam("/Twin").switchView();
    }
    DrivingCamera::orbit = view == View::Orbit;
  }
  static DrivingCamera& cam(const char* path) { return *at(path)->getComponent<DrivingCamera>(); }
  static CameraShake& shake() { return *at("/Cam")->getComponent<CameraShake>(); }
  static const Transform& pose(const char* path) { return at(path)->transform(); }
  // Degrees between two directions, exact near zero (acos is not).
  static float degreesBetween(glm::vec3 a, glm::vec3 b) {
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
  }
  static float apart() { return glm::length(pose("/Cam").position() - pose("/Twin").position()); }
  // Degrees between where the vehicle shows in the two pictures: how far the shake moves the image.
  static float imageShiftDegrees() {
    glm::vec3 aim = at("/Truck")->transform().position() + glm::vec3(0, 1, 0);
    auto seen = [&](const char* path) {
      return glm::normalize(glm::inverse(pose(path).rotation()) * (aim - pose(path).position()));
    };
    return degreesBetween(seen("/Cam"), seen("/Twin"));
  }
  static float turnedDegrees() { return degreesBetween(pose("/Cam").forward(), pose("/Twin").forward()); }
};

TEST_P(DrivingCameraShakeTest, ShakesOnTopOfTheViewThenReturnsToIt) {
  build(GetParam().shakeListedFirst);
  frames(120);  // the vehicle settles, both cameras behind it
  enter(GetParam().view);
  frames(2);
  ASSERT_LT(apart(), 1e-4f) << "unshaken, the cameras agree";
  ASSERT_TRUE(TypeRegistry::call(shake(), "DoShake", 0.15));  // the game's knock
  float widest = 0.0f, turned = 0.0f, moved = 0.0f;
  for (int i = 0; i < 6; ++i) {
    frames(1);
    widest = std::max(widest, imageShiftDegrees());
    turned = std::max(turned, turnedDegrees());
    moved = std::max(moved, apart());
  }
  EXPECT_GT(turned, 0.0f);
  EXPECT_GT(moved, 0.0f);
  // A 60 degree picture 720 lines high: a quarter degree is three lines.
  EXPECT_GT(widest, 0.25f) << "the knock must show in the picture";
  step(0.15);  // 0.15 of trauma drains at 1.5 a second
  EXPECT_EQ(shake().trauma, 0.0f);
  EXPECT_LT(apart(), 1e-4f);
  EXPECT_LT(turnedDegrees(), 1e-3f);
}

TEST_P(DrivingCameraShakeTest, AShakeNeverDriftsTheView) {
  build(GetParam().shakeListedFirst);
  frames(120);
  enter(GetParam().view);
  frames(2);
  for (int knock = 0; knock < 5; ++knock) {
    shake().addStress(0.6f);
    frames(20);
  }
  step(1.0);
  EXPECT_LT(apart(), 1e-3f) << "the follow easing and the orbit start never saw the jitter";
  EXPECT_LT(turnedDegrees(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Views, DrivingCameraShakeTest,
                         testing::Values(ShakeCase{"FollowShakeFirst", View::Follow, true},
                                         ShakeCase{"FollowShakeLast", View::Follow, false},
                                         ShakeCase{"WorkShakeFirst", View::Work, true},
                                         ShakeCase{"WorkShakeLast", View::Work, false},
                                         ShakeCase{"OrbitShakeFirst", View::Orbit, true},
                                         ShakeCase{"OrbitShakeLast", View::Orbit, false}),
                         [](const testing::TestParamInfo<ShakeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hs::test
