#pragma once
#include "engine/physics/Collider.h"

namespace hs {

// A box of `size` around the collider's centre, in the object's axes.
class BoxCollider : public Collider {
public:
  glm::vec3 size() const { return size_; }
  void setSize(glm::vec3 size);
  std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;

private:
  glm::vec3 size_{1.0f};
};

}  // namespace hs
