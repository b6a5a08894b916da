/*
 * Builds a Bullet sphere from a stored radius and the object's scale, and tells the base collider
 * when that radius changes.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/physics/BulletMath.h"

namespace hs {
namespace {

const bool registered = describe<SphereCollider>("SphereCollider")
                            .base<Collider>()
                            .property("radius", &SphereCollider::radius, &SphereCollider::setRadius)
                            .done();

}  // namespace

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const glm::vec3& scale) const {
  glm::vec3 s = glm::abs(scale);
  // Mirrored axes count by their size: radius 0.5 at scale (1, -3, 2) gives 1.5. A zero scale or a
  // negative radius still yields a sphere of 0.001.
  return std::make_unique<btSphereShape>(std::max(0.001f, radius_ * std::max({s.x, s.y, s.z})));
}

}  // namespace hs
