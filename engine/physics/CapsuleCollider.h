#pragma once
#include "engine/physics/Collider.h"

namespace hs {

// A capsule along the object's X (direction 0), Y (1) or Z (2) axis; `height`
// is its whole length including both caps.
class CapsuleCollider : public Collider {
public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  int direction() const { return direction_; }
  void setDirection(int axis);
  std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;

private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace hs
