/*
 * Keeps a collider's record in the physics world in step with the component: enabling adds it,
 * disabling or destruction removes it, and a new centre or shape marks it dirty. While record_ is
 * null the collider is not in the world, and the setters only store their value.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Describe.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hs {
namespace {

uint64_t nextSerial = 1;

const bool registered = describe<Collider>("Collider")
                            .property("isTrigger", &Collider::isTrigger, &Collider::setTrigger)
                            .property("center", &Collider::center, &Collider::setCenter)
                            .done();

}  // namespace

Collider::Collider() : serial_(nextSerial++) {}

Collider::~Collider() {
  // A collider disabled earlier has a null record_ from leave(), so it is not removed twice.
  if (record_) PhysicsWorld::get().removeCollider(record_);
}

void Collider::setTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // Its contacts end as when it is disabled; the next step finds them anew.
  if (record_) {
    leave();
    join();
  }
}

void Collider::setCenter(glm::vec3 center) {
  center_ = center;
  shapeChanged();
}

void Collider::shapeChanged() {
  if (record_) PhysicsWorld::get().markDirty(record_);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Starts at the collider's own object, so the nearest body wins; a body without a record is
  // passed over.
  for (const GameObject* o = gameObject(); o; o = o->parent())
    if (Rigidbody* body = o->getComponent<Rigidbody>(); body && body->record()) return body;
  return nullptr;
}

void Collider::onEnable() { join(); }
void Collider::onDisable() { leave(); }

void Collider::join() {
  if (!record_) record_ = PhysicsWorld::get().addCollider(*this);
}

void Collider::leave() {
  if (!record_) return;
  PhysicsWorld::get().removeCollider(record_);
  record_ = nullptr;
}

}  // namespace hs
