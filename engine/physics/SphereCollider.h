#pragma once
#include "engine/physics/Collider.h"

namespace hs {

// A sphere; its radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;

private:
  float radius_ = 0.5f;
};

}  // namespace hs
