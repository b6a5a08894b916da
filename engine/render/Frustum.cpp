/*
 * Takes six inward-facing planes from a matrix and rejects shapes lying wholly behind one of them.
 * A shape near a corner may pass though it is outside.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace hs {

Frustum::Frustum(const glm::mat4& m) {
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  // Unit normals make plane distances comparable with a radius.
  for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::touchesSphere(glm::vec3 c, float radius) const {
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
  return true;
}

bool Frustum::touchesBox(const glm::mat4& model) const {
  glm::vec3 c(model[3]), x(model[0]), y(model[1]), z(model[2]);
  for (const glm::vec4& p : planes_) {
    glm::vec3 n(p);
    // Half the box's extent along the normal, whatever its rotation.
    float reach = 0.5f * (std::abs(glm::dot(n, x)) + std::abs(glm::dot(n, y)) + std::abs(glm::dot(n, z)));
    if (glm::dot(n, c) + p.w < -reach) return false;
  }
  return true;
}

}  // namespace hs
