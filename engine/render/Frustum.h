#pragma once
#include <array>
#include <glm/glm.hpp>

namespace hs {

// The six clip planes of a view-projection matrix, for skipping objects
// that cannot reach the screen (or the shadow map).
class Frustum {
public:
  explicit Frustum(const glm::mat4& viewProjection);
  bool touchesSphere(glm::vec3 centre, float radius) const;
  // The box [-0.5, 0.5]^3 placed by `model` (every mesh fills that box): tighter
  // than its sphere for long or flat shapes.
  bool touchesBox(const glm::mat4& model) const;

private:
  std::array<glm::vec4, 6> planes_;
};

}  // namespace hs
