/*
 * Turns a box's full edge lengths into the half extents Bullet takes, and reports a changed shape
 * whenever the size is set.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/physics/BulletMath.h"

namespace hs {
namespace {

const bool registered = describe<BoxCollider>("BoxCollider")
                            .base<Collider>()
                            .property("size", &BoxCollider::size, &BoxCollider::setSize)
                            .done();

}  // namespace

void BoxCollider::setSize(glm::vec3 size) {
  size_ = size;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const glm::vec3& scale) const {
  // Size (2, 1, 0) at scale (1, -3, 1) gives (1, 1.5, 0.001): abs undoes mirroring, and the floor
  // keeps a flat box from having no thickness.
  glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(0.001f));
  auto box = std::make_unique<btBoxShape>(toBt(half));
  // Bullet keeps its margin inside the box; thin boxes need a thinner one.
  box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
  return box;
}

}  // namespace hs
