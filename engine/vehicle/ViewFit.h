#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace hs {

// A part of the world a view must show whole: a ball round a point.
struct FramedBall {
  glm::vec3 center{0.0f};
  float radius = 0.5f;
};

// Where a camera looking along `forward` stands so every ball lands inside
// the screen area `area` (normalised device units: x -1 left .. 1 right,
// y -1 bottom .. 1 top), as close as it can and at least `minDistance` from
// the balls' middle along the view. `aim` lies on the view's axis at that
// distance, so easing eye and aim together keeps the same picture.
struct ViewFit {
  glm::vec3 eye{0.0f};
  glm::vec3 aim{0.0f};

  struct Lens {
    float fovY = 60.0f;  // degrees
    float aspect = 16.0f / 9.0f;
    glm::vec2 areaMin{-1.0f};
    glm::vec2 areaMax{1.0f};
  };
  static ViewFit fit(const std::vector<FramedBall>& balls, glm::vec3 forward, const Lens& lens, float minDistance);
};

// The view direction of a camera set `yawDegrees` round from straight behind
// `heading` (positive: to the heading's right) and `pitchDegrees` down.
glm::vec3 viewDirection(glm::vec3 heading, float yawDegrees, float pitchDegrees);

}  // namespace hs
