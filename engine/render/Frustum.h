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

private:
  std::array<glm::vec4, 6> planes_;
};

}  // namespace hs
