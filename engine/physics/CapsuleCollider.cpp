/*
 * Builds a Bullet capsule along one of three axes from a radius and a whole length, and reports a
 * changed shape whenever one of these is set.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/physics/BulletMath.h"

namespace hs {
namespace {

const bool registered = describe<CapsuleCollider>("CapsuleCollider")
                            .base<Collider>()
                            .property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
                            .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
                            .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection)
                            .done();

}  // namespace

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  // createShape indexes the scale with this value, so it must stay within 0 to 2: 5 becomes 2, -1
  // becomes 0.
  direction_ = std::clamp(axis, 0, 2);
  shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const glm::vec3& scale) const {
  glm::vec3 s = glm::abs(scale);
  // b and c are the axes across the capsule. Its section stays round, so the larger of their
  // scales sets the radius. The default capsule at scale (3, 1, 2) gets radius 1.5 and middle 2 -
  // 3, raised to 0: a sphere.
  int a = direction_, b = (a + 1) % 3, c = (a + 2) % 3;
  float radius = std::max(0.001f, radius_ * std::max(s[b], s[c]));
  // Bullet's height is the cylinder between the caps.
  float middle = std::max(0.0f, height_ * s[a] - 2.0f * radius);
  if (a == 0) return std::make_unique<btCapsuleShapeX>(radius, middle);
  if (a == 2) return std::make_unique<btCapsuleShapeZ>(radius, middle);
  return std::make_unique<btCapsuleShape>(radius, middle);
}

}  // namespace hs
