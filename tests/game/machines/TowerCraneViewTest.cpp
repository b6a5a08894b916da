// The tower crane's work view stands high up beside the jib and looks down at
// the hook: above the trolley, off the jib's line, the hook in view and no
// control over it, on both tower-crane levels (played straight from the level
// grid, always with the standard crane).
#include <glm/glm.hpp>

#include "engine/core/Camera.h"
#include "engine/platform/Input.h"
#include "engine/render/SceneView.h"
#include "engine/ui/UiLayout.h"
#include "engine/vehicle/VehicleController.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

class TowerCraneViewTest : public MissionFixture, public ::testing::WithParamInterface<int> {};

// Distance of p from the segment a-b.
float fromSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
  glm::vec3 ab = b - a;
  float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

// Distance of p from the line through a and b, on the ground.
float offLine(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
  glm::vec2 d = glm::normalize(glm::vec2(b.x - a.x, b.z - a.z));
  glm::vec2 v(p.x - a.x, p.z - a.z);
  return std::abs(v.x * d.y - v.y * d.x);
}

TEST_P(TowerCraneViewTest, HighUpBesideTheJibLookingDownAtTheHook) {
  int level = GetParam();
  startMission("ThirdMode", 2, level);
  step(6);
  ASSERT_TRUE(at("/Canvas/ObjectiveDialog/Panel/OkButton")->getComponent<hs::Button>()->click());
  step(2);
  hs::Input::tapKey("C");
  step(3);
  hs::VehicleController* crane = hs::VehicleController::active();
  ASSERT_NE(crane, nullptr);
  std::string base = crane->gameObject()->path();
  glm::vec3 slew = at(base + "/UpperTower/SlewBase")->transform().position();
  glm::vec3 trolley = at(base + "/UpperTower/SlewBase/Slew/Trolley")->transform().position();
  glm::vec3 hook = at(base + "/HookRig/Hook")->transform().position();
  hs::Transform& jib = at(base + "/UpperTower/SlewBase/Slew/Jib")->transform();
  glm::vec3 jibFoot = jib.transformPoint({0, 0, -15}), jibEnd = jib.transformPoint({0, 0, 15});  // the 30 m girder
  const hs::Camera* camera = hs::Camera::main();
  ASSERT_NE(camera, nullptr);
  glm::vec3 eye = camera->gameObject()->transform().position();
  std::string where = "ThirdMode " + std::to_string(level);

  EXPECT_GT(eye.y, trolley.y + 3.0f) << where << ": above the jib";
  EXPECT_GT(offLine(eye, slew, trolley), 3.0f) << where << ": beside the jib, not over it";
  // Far enough from the girder that it is a thin line across the view, not a wall in front of the work.
  EXPECT_GT(fromSegment(eye, jibFoot, jibEnd), 8.0f) << where;
  glm::vec3 toHook = glm::normalize(hook - eye);
  EXPECT_LT(toHook.y, -std::sin(glm::radians(40.0f))) << where << ": looking down at the hook";
  glm::vec2 screen = hs::Application::screenSize();
  auto seen = hs::SceneView::fromCamera(*camera, screen.x / screen.y).screenPoint(hook, screen);
  ASSERT_TRUE(seen) << where;
  EXPECT_GT(seen->x, 0.0f);
  EXPECT_LT(seen->x, screen.x);
  EXPECT_GT(seen->y, 0.0f);
  EXPECT_LT(seen->y, screen.y);
  EXPECT_EQ(hs::UiLayout::drawnOver(*seen, screen), nullptr) << where << ": no control over the hook";
}

INSTANTIATE_TEST_SUITE_P(Levels, TowerCraneViewTest, ::testing::Values(3, 8));

}  // namespace
