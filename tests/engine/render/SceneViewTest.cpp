#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Frustum.h"
#include "engine/render/SceneView.h"

namespace {

using hs::SceneView;

TEST(SceneView, SeesTheWayTheSceneFilesMeanRightUpAndForward) {
  // A camera 2 m up, turned 90 degrees to face +x: its right is -z.
  glm::quat turn = hs::Transform::fromEuler({0, 90, 0});
  SceneView v = SceneView::looking({0, 2, 0}, turn * glm::vec3(0, 0, 1), turn * glm::vec3(0, 1, 0), 60.0f, 16.0f / 9.0f,
                                   0.3f, 500.0f);
  glm::vec2 size(1280, 720);
  glm::vec2 ahead = *v.screenPoint({10, 2, 0}, size);
  EXPECT_NEAR(ahead.x, 640.0f, 0.01f);
  EXPECT_NEAR(ahead.y, 360.0f, 0.01f);
  glm::vec3 right = turn * glm::vec3(1, 0, 0);
  EXPECT_GT(v.screenPoint(glm::vec3(10, 2, 0) + right, size)->x, 640.0f);
  EXPECT_LT(v.screenPoint({10, 3, 0}, size)->y, 360.0f) << "up is up on screen";
  EXPECT_FALSE(v.screenPoint({-10, 2, 0}, size)) << "behind the camera";
}

TEST(SceneView, TheSunsSquareHoldsTheFocusAndMovesInWholeTexels) {
  glm::vec3 sun = glm::normalize(glm::vec3(-0.3f, -0.8f, 0.5f));
  glm::mat4 a = hs::sunViewProjection(sun, {10, 0, 10}, 20.0f, 1024);
  glm::vec4 focus = a * glm::vec4(10, 0, 10, 1);
  EXPECT_LT(std::abs(focus.x), 1.0f);
  EXPECT_LT(std::abs(focus.y), 1.0f);
  EXPECT_LT(std::abs(focus.z), 1.0f);
  // A nudge smaller than a texel moves nothing across the map, so the shadows do not crawl.
  glm::mat4 b = hs::sunViewProjection(sun, {10.0f, 0, 10.0f}, 20.0f, 1024);
  glm::mat4 c = hs::sunViewProjection(sun, {10.001f, 0, 10.0f}, 20.0f, 1024);
  glm::vec4 pb = b * glm::vec4(4, 1, 7, 1), pc = c * glm::vec4(4, 1, 7, 1);
  EXPECT_FLOAT_EQ(pb.x, pc.x);
  EXPECT_FLOAT_EQ(pb.y, pc.y);
  // A move of many texels moves the map by whole texels.
  glm::vec4 far = hs::sunViewProjection(sun, {13.0f, 0, 10.0f}, 20.0f, 1024) * glm::vec4(4, 1, 7, 1);
  float texels = (far.x - pb.x) * 0.5f * 1024.0f;
  EXPECT_GT(std::abs(texels), 10.0f);
  EXPECT_NEAR(texels, std::round(texels), 0.01f);
  // Straight down still has a valid up direction.
  glm::mat4 down = hs::sunViewProjection({0, -1, 0}, {0, 0, 0}, 20.0f, 1024);
  EXPECT_FALSE(std::isnan(down[0][0]));
}

// Long thin shapes beside the view: their spheres reach into it, the boxes
// themselves may not.
TEST(Frustum, TheBoxTestFollowsTheShapeNotItsSphere) {
  SceneView v = SceneView::looking({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 60.0f, 1.0f, 0.3f, 500.0f);
  hs::Frustum frustum(v.viewProjection);
  auto beam = [](glm::vec3 at, glm::vec3 size, float turnDegrees) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
    m = glm::rotate(m, glm::radians(turnDegrees), glm::vec3(0, 0, 1));
    return glm::scale(m, size);
  };
  struct Case {
    const char* what;
    glm::mat4 model;
    bool seen;
  };
  // At 20 m ahead the view is 11.5 m either side of its middle.
  const Case cases[] = {
      {"ahead", beam({0, 0, 20}, {1, 1, 1}, 0), true},
      {"behind", beam({0, 0, -20}, {1, 1, 1}, 0), false},
      {"a tall pole just beyond the right edge", beam({13, 0, 20}, {0.2f, 40, 0.2f}, 0), false},
      {"the same pole laid across the view", beam({13, 0, 20}, {0.2f, 40, 0.2f}, 90), true},
      {"a wide flat slab below the view, reaching into it", beam({0, -10, 20}, {60, 0.1f, 60}, 0), true},
      {"a wall just beyond the right edge", beam({13, 0, 20}, {1, 10, 1}, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(frustum.touchesBox(c.model), c.seen);
  }
  // The pole is one its sphere would have kept.
  EXPECT_TRUE(frustum.touchesSphere({13, 0, 20}, 0.5f * glm::length(glm::vec3(0.2f, 40, 0.2f))));
}

}  // namespace
