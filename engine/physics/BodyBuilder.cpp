/*
 * Carries a body's transform, colliders and settings over to Bullet, either in full through
 * rebuild or as a pose alone through pushPose. Bullet puts a body's origin at its centre of mass,
 * while the game's transform sits at the object's origin; bulletFrame adds that offset to the body
 * and placeInBody takes it off each collider, so the two must use the same centerOfMass. Scale is
 * not part of any pose: it goes into the shapes in buildShape, which has to run before rebuild
 * uses them.
 */
#include "engine/physics/BodyBuilder.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace hs {
namespace {

constexpr float kFriction = 0.6f;
constexpr float kSleepLinear = 0.08f;   // m/s; Bullet's default puts slow bodies to sleep
constexpr float kSleepAngular = 0.08f;  // rad/s

// q and -q are the same rotation, so w may be near 1 or -1. The tolerance on w lets through turns
// of up to about 0.16 degrees.
bool isIdentity(const Pose& p) {
  return glm::length(p.position) < 1e-6f && std::abs(std::abs(p.rotation.w) - 1.0f) < 1e-6f;
}

// Unity-style drag (per second) as Bullet's damping fraction.
float damping(float drag) { return 1.0f - std::exp(-drag); }

// Reads the y and z flags as the two bits above xFlag: with xFlag 2, flags of 4 give (1, 0, 1),
// which locks y.
btVector3 freeAxes(int flags, int xFlag) {
  return btVector3((flags & xFlag) ? 0.0f : 1.0f, (flags & (xFlag << 1)) ? 0.0f : 1.0f,
                   (flags & (xFlag << 2)) ? 0.0f : 1.0f);
}

}  // namespace

Pose BodyBuilder::framePose(const GameObject& object) {
  return {object.transform().position(), glm::normalize(object.transform().rotation())};
}

// The centre is scaled before it is rotated: (0, 1, 0) at scale 2 lies 2 units along the object's
// own up axis.
Pose BodyBuilder::colliderPose(const Collider& collider) {
  const Transform& t = collider.gameObject()->transform();
  glm::quat rotation = glm::normalize(t.rotation());
  return {t.position() + rotation * (collider.center() * t.lossyScale()), rotation};
}

Pose BodyBuilder::relative(const Pose& frame, const Pose& world) {
  glm::quat inverse = glm::inverse(frame.rotation);
  return {inverse * (world.position - frame.position), glm::normalize(inverse * world.rotation)};
}

btTransform BodyBuilder::bulletFrame(const BodyRecord& body) {
  Pose frame = framePose(*body.component->gameObject());
  return toBt(frame.position, frame.rotation) * btTransform(btQuaternion::getIdentity(), toBt(body.centerOfMass));
}

void BodyBuilder::buildShape(ColliderRecord& record) {
  // The absolute value gives a mirrored object, with a negative scale, the same shape size as its
  // unmirrored twin.
  record.builtScale = glm::abs(record.component->gameObject()->transform().lossyScale());
  record.shape = record.component->createShape(record.builtScale);
  record.shapeDirty = false;
}

void BodyBuilder::placeInBody(ColliderRecord& record, const BodyRecord& body) {
  Pose frame = framePose(*body.component->gameObject());
  record.local = relative(frame, colliderPose(*record.component));
  // No rotation is needed, as the centre-of-mass frame shares the object's axes. A collider at (0,
  // 1, 0) with the centre of mass at (0, 0.5, 0) ends up at (0, 0.5, 0).
  record.local.position -= body.centerOfMass;
}

void BodyBuilder::buildBodyShape(BodyRecord& body) {
  // Kept until the function returns, because the Bullet body still points at the old shape until
  // setCollisionShape.
  std::unique_ptr<btCollisionShape> old = std::move(body.ownShape);
  for (ColliderRecord* s : body.solids) placeInBody(*s, body);
  btCollisionShape* shape = nullptr;
  if (body.solids.empty()) {
    body.ownShape = std::make_unique<btEmptyShape>();
    shape = body.ownShape.get();
  } else if (body.solids.size() == 1 && isIdentity(body.solids[0]->local)) {
    // This shape belongs to the collider's record, so the body needs a rebuild whenever that
    // record's shape is replaced. The same holds for a compound's children, which Bullet does not
    // own.
    shape = body.solids[0]->shape.get();  // no compound needed
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
    for (ColliderRecord* s : body.solids)
      compound->addChildShape(toBt(s->local.position, s->local.rotation), s->shape.get());
    shape = compound.get();
    body.ownShape = std::move(compound);
  }
  body.body->setCollisionShape(shape);
}

void BodyBuilder::applySettings(BodyRecord& body, const btVector3& gravity) {
  const Rigidbody& rb = *body.component;
  btRigidBody& b = *body.body;
  body.kinematic = rb.isKinematic();
  // Both bits are cleared first, so a body that turns dynamic does not stay kinematic or static.
  int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  b.setCollisionFlags(body.kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
  if (body.kinematic) {
    b.setMassProps(0.0f, btVector3(0, 0, 0));
    b.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(1, 1, 1);
    if (body.solids.empty()) inertia *= 0.1f * rb.mass();
    else b.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
    b.setMassProps(rb.mass(), inertia);
    // Forced because setActivationState would not leave the DISABLE_DEACTIVATION of a kinematic
    // spell.
    b.forceActivationState(ACTIVE_TAG);
  }
  btVector3 linear = freeAxes(rb.constraints(), RigidbodyConstraints::FreezePositionX);
  btVector3 angular = freeAxes(rb.constraints(), RigidbodyConstraints::FreezeRotationX);
  b.setLinearFactor(linear);
  b.setAngularFactor(angular);
  // The factors scale forces only; a velocity along a frozen axis must go too.
  b.setLinearVelocity(b.getLinearVelocity() * linear);
  b.setAngularVelocity(b.getAngularVelocity() * angular);
  // Without the flag, addRigidBody would put the world's gravity back on the body.
  b.setFlags(rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
  b.setGravity(rb.useGravity() ? gravity : btVector3(0, 0, 0));
  // Bullet scales velocity by (1 - damping)^dt, which makes this exp(-drag * dt). A drag of 1 is a
  // damping of about 0.63.
  b.setDamping(damping(rb.drag()), damping(rb.angularDrag()));
  b.setSleepingThresholds(kSleepLinear, kSleepAngular);
  b.setFriction(kFriction);
}

void BodyBuilder::rebuild(BodyRecord& body, btDiscreteDynamicsWorld& world) {
  glm::vec3 com = body.component->centerOfMass();
  if (com != body.centerOfMass) ++body.frameVersion;
  // Set before the shape and the frame are built, since both read it.
  body.centerOfMass = com;
  buildBodyShape(body);
  body.carrier = nullptr;  // taken again once at rest in its new shape
  body.restSteps = 0;
  // Comes after buildBodyShape because the inertia is computed from the new shape.
  applySettings(body, world.getGravity());
  btTransform frame = bulletFrame(body);
  body.body->setCenterOfMassTransform(frame);
  // A kinematic body's speed is its move from the interpolation frame; a new
  // one has not moved yet.
  if (!body.built) body.body->setInterpolationWorldTransform(frame);
  body.built = true;
  // World-space inertia depends on the mass settings and the rotation, so both are in place by
  // now.
  body.body->updateInertiaTensor();
  world.addRigidBody(body.body.get(), 1, -1);
  body.inWorld = true;
  body.dirty = false;
  if (!body.kinematic) body.body->activate(true);
  body.watch.forget();
  body.watch.check(*body.component->gameObject(), nullptr);
}

void BodyBuilder::pushPose(BodyRecord& body, btDiscreteDynamicsWorld& world) {
  btTransform frame = bulletFrame(body);
  if (body.kinematic || body.carrier) {
    // Bullet turns the jump into the kinematic body's velocity for this step.
    body.body->setWorldTransform(frame);
  } else {
    // This moves the interpolation frame too, so a dynamic body jumps without being smoothed
    // across the gap.
    body.body->setCenterOfMassTransform(frame);
    body.body->activate(true);
  }
  // Refreshes the broadphase box at once, so queries made before the next step find the body in
  // its new place. The body must be in the world.
  world.updateSingleAabb(body.body.get());
}

}  // namespace hs
