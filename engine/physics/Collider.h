#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"

class btCollisionShape;

namespace hs {

struct ColliderRecord;
class Rigidbody;

// A shape on an object: solid, or a trigger volume that reports what enters,
// stays in and leaves it (the report rules are in ContactReporter.h). It belongs
// to the nearest Rigidbody on its object or above; without one it is static,
// and moving its transform moves it. Sizes scale with the object's scale.
class Collider : public Component {
public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  glm::vec3 center() const { return center_; }
  void setCenter(glm::vec3 center);

  // The body this collider moves with, or null.
  Rigidbody* attachedRigidbody() const;
  // Creation order; orders the reports of a step.
  uint64_t serial() const { return serial_; }

  // The Bullet shape for the object's absolute scale, centred on the collider's centre.
  virtual std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const = 0;

  ColliderRecord* record() const { return record_; }
  void onEnable() override;
  void onDisable() override;

protected:
  void shapeChanged();

private:
  void join();
  void leave();

  ColliderRecord* record_ = nullptr;
  uint64_t serial_;
  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
};

}  // namespace hs
