#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "tests/engine/vehicle/VehicleFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

class DrivingCameraTest : public VehicleFixture {
protected:
  void build(json camera = json::object(), json extra = json::array()) {
    camera["type"] = "DrivingCamera";
    json objects = {flatGround(), vehicle("Truck", {0, 0.5f, 0}), object("Cam", {0, 20, -40}, {camera})};
    for (auto& o : extra) objects.push_back(o);
    scene(objects);
  }
  DrivingCamera& cam() { return *at("/Cam")->getComponent<DrivingCamera>(); }
  glm::vec3 camAt() { return at("/Cam")->transform().position(); }
  // The camera's bearing around the vehicle, degrees.
  float bearing() {
    glm::vec3 d = camAt() - where();
    return glm::degrees(std::atan2(d.x, d.z));
  }
};

TEST_F(DrivingCameraTest, FollowsTheActiveVehicleFromBehindAndAbove) {
  build();
  frames(30);
  EXPECT_EQ(cam().currentTarget(), at("/Truck"));
  Input::pressKey("Up");
  Input::pressKey("Right");
  frames(4 * 60);
  Input::releaseKey("Right");
  frames(3 * 60);  // straight on again: the camera settles behind
  glm::vec3 f = at("/Truck")->transform().forward();
  f.y = 0;
  f = glm::normalize(f);
  glm::vec3 wanted = where() - f * 8.0f + glm::vec3(0, 3, 0);
  EXPECT_LT(glm::length(camAt() - wanted), 2.0f);  // it trails a little at speed
  glm::vec3 look = at("/Cam")->transform().forward();
  EXPECT_GT(glm::dot(look, glm::normalize(where() + glm::vec3(0, 1, 0) - camAt())), 0.999f);
}

// ChangeCamera glides up to the work view, aimed in front of the vehicle,
// and back down to the follow view.
TEST_F(DrivingCameraTest, TheSecondViewLooksDownOnTheWorkInFront) {
  build({{"distance", 12}, {"height", 4}});
  frames(30);
  EXPECT_NEAR(camAt().z, where().z - 12.0f, 0.05f);
  EXPECT_NEAR(camAt().y, where().y + 4.0f, 0.05f);
  ASSERT_TRUE(TypeRegistry::call(cam(), "ChangeCamera", nullptr));
  frames(1);
  EXPECT_EQ(cam().view(), 1);
  EXPECT_LT(camAt().y, where().y + cam().workHeight - 1.0f) << "it glides, it does not jump";
  frames(3 * 60);
  EXPECT_NEAR(camAt().z, where().z - cam().workDistance, 0.05f);
  EXPECT_NEAR(camAt().y, where().y + cam().workHeight, 0.05f);
  EXPECT_NEAR(camAt().x, where().x + cam().workSide, 0.05f);
  glm::vec3 aim = where() + glm::vec3(0, 1, cam().workLookAhead);
  EXPECT_GT(glm::dot(at("/Cam")->transform().forward(), glm::normalize(aim - camAt())), 0.9999f);
  cam().switchView();
  frames(3 * 60);
  EXPECT_EQ(cam().view(), 0);
  EXPECT_NEAR(camAt().z, where().z - 12.0f, 0.05f);
  EXPECT_NEAR(camAt().y, where().y + 4.0f, 0.05f);
}

// A shake moves the camera through `offset` without disturbing the follow.
TEST_F(DrivingCameraTest, OffsetRidesOnTopOfTheFollow) {
  build({{"distance", 12}, {"height", 4}});
  frames(240);  // the vehicle settles on its springs, the camera behind it
  glm::vec3 resting = camAt();
  cam().offset = {0.3f, -0.2f, 0.1f};
  frames(5);
  EXPECT_LT(glm::length(camAt() - (resting + glm::vec3(0.3f, -0.2f, 0.1f))), 1e-4f);
  cam().offset = glm::vec3(0.0f);
  frames(1);
  EXPECT_LT(glm::length(camAt() - resting), 1e-4f);
}

// A wall between the vehicle and the follow position pulls the camera in
// front of it; taken away, the camera eases back out to its distance.
TEST_F(DrivingCameraTest, AWallBehindTheVehicleNeverHidesIt) {
  build({}, {object("Wall", {0, 3, -4}, {box({10, 8, 0.4f})})});
  frames(240);
  EXPECT_GT(camAt().z, -4.0f + 0.2f);  // on the vehicle's side of the wall
  EXPECT_LT(camAt().z, where().z);
  at("/Wall")->setActive(false);
  frames(20);
  EXPECT_GT(camAt().z, where().z - 8.0f + 0.5f);  // easing out, not snapped back
  frames(3 * 60);
  EXPECT_NEAR(camAt().z, where().z - 8.0f, 0.1f);
}

TEST_F(DrivingCameraTest, TakesItsOffsetFromCarCam) {
  json rig = object("CarCamRig", {1.5f, 5, -10}, {});
  build({{"carCam", "/CarCamRig"}}, {rig});
  frames(2);
  EXPECT_EQ(cam().distance, 10.0f);
  EXPECT_EQ(cam().height, 5.0f);
  EXPECT_EQ(cam().sideOffset, 1.5f);
  EXPECT_NEAR(camAt().x, where().x + 1.5f, 0.05f);
}

TEST_F(DrivingCameraTest, OrbitCirclesAtThirtyDegreesASecondOfGameTime) {
  build();
  frames(60);
  DrivingCamera::orbit = true;
  frames(1);
  float radius = glm::length(glm::vec2(camAt().x - where().x, camAt().z - where().z));
  float height = camAt().y - where().y;
  float start = bearing();
  frames(60);  // one second
  float turned = std::remainder(bearing() - start, 360.0f);
  EXPECT_NEAR(std::abs(turned), 30.0f, 0.05f);
  EXPECT_NEAR(glm::length(glm::vec2(camAt().x - where().x, camAt().z - where().z)), radius, 1e-3f);
  EXPECT_NEAR(camAt().y - where().y, height, 1e-3f);
  frames(3 * 60);
  EXPECT_NEAR(std::abs(std::remainder(bearing() - start, 360.0f)), 120.0f, 0.2f);
  // Paused, it stands still.
  Time::setTimeScale(0.0f);
  float paused = bearing();
  frames(60);
  EXPECT_EQ(bearing(), paused);
}

TEST_F(DrivingCameraTest, FollowsANamedTargetBeforeTheActiveVehicle) {
  json other = vehicle("Other", {20, 0.5f, 0});
  build({{"target", "/Other"}}, {other});
  frames(30);
  EXPECT_EQ(cam().currentTarget(), at("/Other"));
  EXPECT_NEAR(camAt().x, 20.0f, 0.05f);
}

}  // namespace
}  // namespace hs::test
