#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/vehicle/WorkView.h"
#include "tests/engine/vehicle/VehicleFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

// A machine with a WorkView whose tool reaches out in front, and a pillar
// that blocks the view from the left; the camera frames the whole screen.
class DrivingCameraFramingTest : public VehicleFixture {
protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    Application::setScreenSize({1280, 720});
    DrivingCamera::invertLook = false;
  }
  void TearDown() override {
    Input::reset();
    DrivingCamera::invertLook = false;
    VehicleFixture::TearDown();
  }
  void build(json extra = json::array(), json camera = json::object()) {
    SceneManager::unloadAll();  // a test may build its site again
    json machine = vehicle("Digger", {0, 0.5f, 0});
    machine["components"].push_back(
        {{"type", "WorkView"}, {"tool", "/Digger/Bucket"}, {"workYaw", 40}, {"workPitch", 35}});
    machine["children"] = {object("Bucket", {0, 0.5f, 6}, json::array())};
    camera["type"] = "DrivingCamera";
    json objects = {flatGround(), machine, object("Cam", {0, 20, -40}, {{{"type", "Camera"}}, camera})};
    for (auto& o : extra) objects.push_back(o);
    scene(objects);
  }
  DrivingCamera& cam() { return *at("/Cam")->getComponent<DrivingCamera>(); }
  glm::vec3 camAt() { return at("/Cam")->transform().position(); }
  // Where the camera stands round the machine, read from the way it looks:
  // degrees from straight behind, positive to the machine's right.
  float bearing() {
    glm::vec3 f = at("/Cam")->transform().forward();
    return glm::degrees(std::atan2(-f.x, f.z));
  }
  bool facesBucket() {
    glm::vec3 to = glm::normalize(at("/Digger/Bucket")->transform().position() - camAt());
    return glm::dot(to, at("/Cam")->transform().forward()) > std::cos(glm::radians(25.0f));
  }
};

TEST_F(DrivingCameraFramingTest, TheFollowViewStandsBehindAndTheWorkViewBesideTheTool) {
  build();
  frames(120);
  EXPECT_NEAR(bearing(), 0.0f, 1.0f);
  EXPECT_TRUE(facesBucket());
  cam().switchView();
  frames(1);
  EXPECT_LT(std::abs(bearing()), 10.0f) << "it eases round, it does not jump";
  frames(240);
  EXPECT_NEAR(bearing(), 40.0f, 6.0f);
  EXPECT_TRUE(facesBucket());
}

// A drag on the world turns the view round; let go, it eases back behind.
TEST_F(DrivingCameraFramingTest, DraggingTheWorldLooksRoundAndItEasesBack) {
  build();
  frames(120);
  Input::setPointerPosition({600, 400});
  Input::setPointerDown(true);
  frames(1);
  for (int i = 0; i < 30; ++i) {
    Input::setPointerPosition({600.0f + 10.0f * static_cast<float>(i + 1), 400});
    frames(1);
  }
  frames(60);
  EXPECT_NEAR(cam().look().x, -90.0f, 1.0f) << "300 pixels at 0.3 degrees each";
  EXPECT_NEAR(bearing(), -90.0f, 8.0f) << "dragged right, the camera went round to the machine's left";
  Input::setPointerDown(false);
  frames(5 * 60);
  EXPECT_NEAR(cam().look().x, 0.0f, 0.5f);
  EXPECT_NEAR(bearing(), 0.0f, 2.0f);
}

TEST_F(DrivingCameraFramingTest, TheStickLooksRoundAndInvertTurnsItTheOtherWay) {
  build();
  frames(60);
  Input::setGamepadAxis("LookHorizontal", 1.0f);
  frames(30);
  float turned = cam().look().x;
  EXPECT_NEAR(turned, -60.0f, 2.0f) << "half a second at 120 degrees a second";
  Input::setGamepadAxis("LookHorizontal", 0.0f);
  frames(5 * 60);
  DrivingCamera::invertLook = true;
  Input::setGamepadAxis("LookHorizontal", 1.0f);
  frames(30);
  EXPECT_NEAR(cam().look().x, -turned, 2.0f);
}

// A pillar between the turned view and the machine pulls the camera in front of it.
TEST_F(DrivingCameraFramingTest, ATurnedViewIsStillPulledInFrontOfWhatBlocksIt) {
  build({object("Pillar", {-9, 5, 0}, {box({2, 10, 2})})});
  frames(60);
  Input::setGamepadAxis("LookHorizontal", 1.0f);
  frames(45);  // 90 degrees round: the camera on the machine's left, where the pillar stands
  Input::setGamepadAxis("LookHorizontal", 0.0f);
  cam().lookReturnSharpness = 0.0f;
  frames(120);
  EXPECT_GT(camAt().x, -8.0f) << "the camera stays on the machine's side of the pillar";
}

// The work view framed on a target far ahead aims at a point of its axis
// well past the machine, which may lie under the ground, and a building can
// stand between the camera and the machine while that point's line is free.
// Either way the camera comes in until it sees the machine, and rests there.
TEST_F(DrivingCameraFramingTest, AViewFramedOnAFarTargetKeepsTheMachineInSight) {
  auto sight = [&](glm::vec3 from) {
    glm::vec3 to = camAt() - from;
    RaycastHit hit;
    bool blocked = Physics::raycast(from, glm::normalize(to), hit, glm::length(to));
    return blocked ? hit.gameObject()->path() : std::string("nothing");
  };
  struct Case {
    glm::vec3 target;
    bool building;
    const char* what;
  };
  for (Case c : {Case{{0, 0.5f, 26}, false, "a far target on the ground: the aim is under it"},
                 Case{{0, 6, 26}, true, "a raised target: the aim is in the open, a building by the machine"}}) {
    SCOPED_TRACE(c.what);
    json aimed = {{"workTarget", "/Target"}};
    json target = object("Target", c.target, json::array());
    build({target}, aimed);
    cam().switchView();
    frames(300);
    glm::vec3 machine = at("/Digger")->getComponent<WorkView>()->body().center;
    json extra = {target};
    if (c.building) {
      glm::vec3 eye = camAt(), look = at("/Cam")->transform().forward();
      ASSERT_GT(eye.y, 8.0f) << "the camera stands where the view wants it";
      glm::vec3 block = glm::mix(machine, eye, 0.4f);
      glm::vec3 off = block - eye;
      // Clear of the aim's line (more than the box's half diagonal), so only the machine's line is blocked.
      ASSERT_GT(glm::length(off - look * glm::dot(off, look)), 1.6f);
      extra.push_back(object("Building", block, {box({1.5f, 1.5f, 1.5f})}));
      build(extra, aimed);
      cam().switchView();
      frames(300);
    }
    EXPECT_GT(camAt().y, 1.0f) << "above the ground";
    EXPECT_EQ(sight(machine), "nothing") << "between the machine and the camera";
    EXPECT_GT(glm::distance(camAt(), machine), 3.0f) << "pulled in, not onto the machine";
    glm::vec3 rested = camAt();
    frames(60);
    EXPECT_LT(glm::distance(camAt(), rested), 0.05f) << "it rests, not stepping in and out";
  }
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

TEST(WorkViewTest, ATargetWithinReachIsFramedAndAFarOneLeftToTheMarker) {
  Engine::get().reset();
  Scene& s = SceneManager::createScene("Site");
  DataLoader::loadSceneJson(s, nlohmann::json::parse(R"({"objects": [
    {"name": "Machine", "components": [{"type": "WorkView", "workPoint": "/Machine/Point", "targetReach": 30}],
     "children": [{"name": "Point", "position": [0, 0, 4]}]},
    {"name": "Near", "position": [10, 0, 20]},
    {"name": "Far", "position": [10, 0, 80]}]})"),
                            "Site.json");
  WorkView* view = SceneManager::findByPath("/Machine")->getComponent<WorkView>();
  auto framed = [&](const char* path) { return view->workBalls(SceneManager::findByPath(path)).back().center; };
  EXPECT_EQ(framed("/Near"), glm::vec3(10, 0, 20));
  EXPECT_EQ(framed("/Far"), glm::vec3(0, 0, 4)) << "the machine's own work point instead";
  Engine::get().reset();
}

}  // namespace
}  // namespace hs::test
