/*
 * The component side of a rigid body. Settings live in its own fields, and a change merely flags
 * the record for the world to apply later, while speeds and forces go straight to the Bullet body.
 * The record exists from onEnable() to onDisable(); outside that span speeds are kept in the
 * fields and forces are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/physics/PhysicsWorld.h"

namespace hs {
namespace {

const bool registered = describe<Rigidbody>("Rigidbody")
                            .property("mass", &Rigidbody::mass, &Rigidbody::setMass)
                            .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
                            .property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
                            .property("constraints", &Rigidbody::constraints, &Rigidbody::setConstraints)
                            .property("interpolation", &Rigidbody::interpolation, &Rigidbody::setInterpolation)
                            .property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
                            .property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
                            .property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::setCenterOfMass)
                            .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
                            .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity)
                            .done();

// 1 on free axes, 0 on frozen ones; `first` is the X flag of the group.
glm::vec3 freeAxes(int flags, int first) {
  // Relies on the X, Y and Z flags being consecutive bits. With `first` = 2 and flags = 4, only Y
  // is frozen: (1, 0, 1).
  return {(flags & first) ? 0.0f : 1.0f, (flags & (first << 1)) ? 0.0f : 1.0f, (flags & (first << 2)) ? 0.0f : 1.0f};
}

}  // namespace

// onDisable() clears record_, so the record is given back once, whichever of the two comes first.
Rigidbody::~Rigidbody() {
  if (record_) PhysicsWorld::get().removeBody(record_);
}

void Rigidbody::changed() {
  if (record_) PhysicsWorld::get().markDirty(record_);
}

// The speed and force methods call this before anything else, so that a load held by a carrier is
// free again when the change reaches it.
void Rigidbody::loosen() {
  if (record_ && record_->carrier) PhysicsWorld::get().releaseCarried(record_);
}

void Rigidbody::setMass(float mass) {
  // Bullet treats a mass of zero as a static body, hence the floor. The comparison is false for
  // NaN, which ends up at the floor too.
  mass_ = mass > 1e-6f ? mass : 1e-6f;
  changed();
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  changed();
}

void Rigidbody::setUseGravity(bool use) {
  useGravity_ = use;
  changed();
}

void Rigidbody::setConstraints(int flags) {
  constraints_ = flags;
  changed();
}

void Rigidbody::setDrag(float drag) {
  drag_ = drag < 0.0f ? 0.0f : drag;
  changed();
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = drag < 0.0f ? 0.0f : drag;
  changed();
}

void Rigidbody::setCenterOfMass(glm::vec3 local) {
  centerOfMass_ = local;
  changed();
}

btRigidBody* Rigidbody::bulletBody() const { return record_ ? record_->body.get() : nullptr; }

// While a record exists Bullet's value is the current one; velocity_ holds what was last set or
// saved.
glm::vec3 Rigidbody::velocity() const { return record_ ? toGlm(record_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(glm::vec3 v) {
  loosen();
  // With only X frozen, (3, 4, 5) becomes (0, 4, 5), both in the field and in Bullet.
  v *= freeAxes(constraints_, RigidbodyConstraints::FreezePositionX);  // frozen axes ignore it
  velocity_ = v;
  if (!record_ || kinematic_) return;
  record_->body->setLinearVelocity(toBt(v));
  // Setting a speed does not wake a sleeping Bullet body, so it would stay where it is without
  // this.
  record_->body->activate();
}

glm::vec3 Rigidbody::angularVelocity() const {
  return record_ ? toGlm(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(glm::vec3 v) {
  loosen();
  v *= freeAxes(constraints_, RigidbodyConstraints::FreezeRotationX);
  angularVelocity_ = v;
  if (!record_ || kinematic_) return;
  record_->body->setAngularVelocity(toBt(v));
  record_->body->activate();
}

// Force and Acceleration act over the coming step, Impulse and VelocityChange alter the speed at
// once. The mass-independent modes multiply by the mass that Bullet divides out again: at mass 2,
// a VelocityChange of 3 is an impulse of 6, and so a speed gain of 3.
void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
  loosen();
  if (!record_ || kinematic_) return;
  btRigidBody& b = *record_->body;
  btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      b.applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      b.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      b.applyCentralImpulse(f * mass_);
      break;
  }
  b.activate();
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
  loosen();
  if (!record_ || kinematic_) return;
  btRigidBody& b = *record_->body;
  btVector3 t = toBt(torque);
  // Acceleration-like modes give an angular acceleration: times the inertia.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    // Bullet keeps only the inverse inertia, so it is inverted back. When the determinant is
    // almost zero there is no usable inverse, and the torque becomes zero.
    const btMatrix3x3& inverse = b.getInvInertiaTensorWorld();
    t = std::abs(inverse.determinant()) > 1e-12f ? inverse.inverse() * t : btVector3(0, 0, 0);
  }
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) b.applyTorque(t);
  else b.applyTorqueImpulse(t);
  b.activate();
}

void Rigidbody::addForceAtPosition(glm::vec3 force, glm::vec3 point, ForceMode mode) {
  loosen();
  if (!record_ || kinematic_) return;
  btRigidBody& b = *record_->body;
  btVector3 f = toBt(force);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
  // `point` is in world space, while Bullet wants the offset from the centre of mass. A force (0,
  // 0, 10) applied 2 units along X also gives a torque of (0, -20, 0).
  btVector3 rel = toBt(point) - b.getCenterOfMassPosition();
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) b.applyForce(f, rel);
  else b.applyImpulse(f, rel);
  b.activate();
}

// Only the transform changes here; the Bullet body follows in the next transform sync.
void Rigidbody::movePosition(glm::vec3 position) { transform().setPosition(position); }

void Rigidbody::moveRotation(glm::quat rotation) { transform().setRotation(rotation); }

void Rigidbody::teleport(glm::vec3 position, glm::quat rotation) {
  transform().setPosition(position);
  transform().setRotation(rotation);
  // The speed setters also release a carried load and wake a dynamic body.
  setVelocity(glm::vec3(0.0f));
  setAngularVelocity(glm::vec3(0.0f));
  if (record_) record_->watch.forget();  // seen as placed, not as carried
}

// False for a kinematic body, and for one without a record or not in the world.
bool Rigidbody::isSleeping() const { return record_ && record_->inWorld && !kinematic_ && !record_->body->isActive(); }

void Rigidbody::wakeUp() {
  // `true` forces the wake-up even for kinematic bodies, which Bullet otherwise skips.
  if (record_) record_->body->activate(true);
}

void Rigidbody::onEnable() {
  if (!record_) record_ = PhysicsWorld::get().addBody(*this);
}

void Rigidbody::onDisable() {
  if (!record_) return;
  // Speeds must be read before the record goes: they are what velocity() and angularVelocity()
  // answer while the component is disabled.
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  PhysicsWorld::get().removeBody(record_);
  record_ = nullptr;
}

}  // namespace hs
