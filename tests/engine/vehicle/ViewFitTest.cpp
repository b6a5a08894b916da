/*
 * Checks the camera placement by projecting points independently with GLM matrices and seeing
 * where they land on screen. The parameterised test fits a fixed group of balls into several
 * screen areas from different angles; the plain tests cover the least distance and the direction
 * convention. Angles are in degrees, and areas are in device units from -1 to 1.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/vehicle/ViewFit.h"

namespace hs::test {
namespace {

// Where a point lands in device units through a camera at `eye` looking along `forward`.
glm::vec2 project(glm::vec3 eye, glm::vec3 forward, const ViewFit::Lens& lens, glm::vec3 p) {
  // The left-handed view matches a world where +z is ahead and +x is right. The fixed up vector
  // means that `forward` must not be vertical.
  glm::mat4 view = glm::lookAtLH(eye, eye + forward, glm::vec3(0, 1, 0));
  glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(lens.fovY), lens.aspect, 0.1f, 1000.0f);
  glm::vec4 clip = proj * view * glm::vec4(p, 1.0f);
  // Dividing by w turns clip coordinates into device units, which is what the areas are given in.
  return glm::vec2(clip) / clip.w;
}

struct Case {
  const char* what;
  float yaw, pitch, aspect;
  glm::vec2 areaMin, areaMax;
};

class ViewFitCases : public ::testing::TestWithParam<Case> {};

// Every ball's centre and its rim along the screen's axes land inside the
// area, and the tightest of them comes close to its edge (no wasted screen).
TEST_P(ViewFitCases, EveryBallLandsInsideTheArea) {
  const Case& c = GetParam();
  std::vector<FramedBall> balls = {{{0, 1.5f, 0}, 3.0f}, {{0.3f, -0.5f, 5.2f}, 1.2f}, {{6, 0, 9}, 1.0f}};
  ViewFit::Lens lens{60.0f, c.aspect, c.areaMin, c.areaMax};
  glm::vec3 f = viewDirection({0, 0, 1}, c.yaw, c.pitch);
  ViewFit fit = ViewFit::fit(balls, f, lens, 1.0f);
  // The screen's axes in world space, built left-handed like the view matrix. Normalising is
  // needed because a pitched direction is not perpendicular to world up, which shortens the cross
  // product.
  glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f)), up = glm::cross(f, right);
  float slack = 1.0f;
  for (const FramedBall& b : balls) {
    for (glm::vec3 rim : {b.center, b.center + right * b.radius, b.center - right * b.radius, b.center + up * b.radius,
                          b.center - up * b.radius}) {
      glm::vec2 at = project(fit.eye, f, lens, rim);
      EXPECT_GE(at.x, c.areaMin.x - 1e-3f) << c.what;
      EXPECT_LE(at.x, c.areaMax.x + 1e-3f) << c.what;
      EXPECT_GE(at.y, c.areaMin.y - 1e-3f) << c.what;
      EXPECT_LE(at.y, c.areaMax.y + 1e-3f) << c.what;
      // Keeps the smallest gap between any tested point and any edge of the area. Without the
      // check on it below, a camera placed very far away would pass the containment checks.
      slack = std::min({slack, at.x - c.areaMin.x, c.areaMax.x - at.x, at.y - c.areaMin.y, c.areaMax.y - at.y});
    }
  }
  EXPECT_LT(slack, 0.15f) << c.what << ": the view stands farther off than it needs";
  // For unit vectors the length of the cross product is the sine of the angle between them, so
  // near zero means that they are parallel.
  EXPECT_LT(glm::length(glm::cross(glm::normalize(fit.aim - fit.eye), f)), 1e-4f) << "the aim lies on the view axis";
}

INSTANTIATE_TEST_SUITE_P(
    Views, ViewFitCases,
    ::testing::Values(
        Case{"behind, whole screen", 0, 16, 16.0f / 9.0f, {-1, -1}, {1, 1}},
        Case{"beside, free middle of a 16:9 screen", 40, 35, 16.0f / 9.0f, {-0.46f, -0.93f}, {0.47f, 0.47f}},
        Case{"from the right, narrow 4:3 area", 90, 40, 4.0f / 3.0f, {-0.38f, -0.94f}, {0.39f, 0.55f}},
        Case{"high over a 21:9 screen", 150, 60, 21.0f / 9.0f, {-0.53f, -0.92f}, {0.54f, 0.4f}}));

TEST(ViewFit, KeepsItsLeastDistanceForASmallThing) {
  ViewFit::Lens lens;
  glm::vec3 f = viewDirection({1, 0, 0}, 0, 20);
  // A ball of radius 0.1 would fit from much closer, so the least distance of 6 decides, and the
  // aim stays on the ball's centre.
  ViewFit fit = ViewFit::fit({{{2, 1, 2}, 0.1f}}, f, lens, 6.0f);
  EXPECT_NEAR(glm::length(fit.aim - fit.eye), 6.0f, 1e-4f);
  EXPECT_LT(glm::length(fit.aim - glm::vec3(2, 1, 2)), 1e-4f);
}

// Yaw puts the camera to the heading's right; pitch looks down.
TEST(ViewFit, ViewDirectionTurnsFromStraightBehind) {
  glm::vec3 behind = viewDirection({0, 0, 1}, 0, 0);
  EXPECT_LT(glm::length(behind - glm::vec3(0, 0, 1)), 1e-5f);
  glm::vec3 fromRight = viewDirection({0, 0, 1}, 90, 0);
  EXPECT_LT(glm::length(fromRight - glm::vec3(-1, 0, 0)), 1e-5f) << "standing on the right, it looks left";
  glm::vec3 down = viewDirection({0, 0, 1}, 0, 30);
  // The direction has unit length, so its y is minus the sine of the pitch: 30 degrees gives -0.5.
  EXPECT_NEAR(down.y, -0.5f, 1e-5f);
}

}  // namespace
}  // namespace hs::test
