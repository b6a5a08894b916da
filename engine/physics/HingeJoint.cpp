/*
 * Keeps a Bullet hinge constraint in line with the component's bodies and settings. Enabling only
 * registers the joint; the physics world's structure sync later calls connect(), which builds the
 * constraint once the bodies it needs are in the world. Settings are stored in the component and
 * pushed by applySettings(), so they can be set before a constraint exists and survive a rebuild.
 * The constraint refers to both Bullet bodies, so it has to be dropped before either record goes.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hs {
namespace {

const bool registered =
    describe<HingeJoint>("HingeJoint")
        .field("connectedBody", &HingeJoint::connectedBody)
        .field("anchor", &HingeJoint::anchor)
        .field("axis", &HingeJoint::axis)
        .field("enableCollision", &HingeJoint::enableCollision)
        .property("useLimits", &HingeJoint::useLimits, &HingeJoint::setUseLimits)
        .property("minLimit", &HingeJoint::minLimit, &HingeJoint::setMinLimit)
        .property("maxLimit", &HingeJoint::maxLimit, &HingeJoint::setMaxLimit)
        .property("useMotor", &HingeJoint::useMotor, &HingeJoint::setUseMotor)
        .property("motorTargetVelocity", &HingeJoint::motorTargetVelocity, &HingeJoint::setMotorTargetVelocity)
        .property("motorForce", &HingeJoint::motorForce, &HingeJoint::setMotorForce)
        .done();

// Null for a missing Rigidbody, for one without a record and for one not in the world yet, so
// connect() has a single case to test.
BodyRecord* liveRecord(Rigidbody* body) {
  BodyRecord* r = body ? body->record() : nullptr;
  return r && r->inWorld ? r : nullptr;
}

}  // namespace

HingeJoint::~HingeJoint() {
  dropConstraint();
  if (registered_) PhysicsWorld::get().removeJoint(this);
}

void HingeJoint::onEnable() {
  if (registered_) return;
  registered_ = true;
  PhysicsWorld::get().addJoint(this);
}

// Clearing registered_ lets the joint be enabled again and keeps the destructor from unregistering
// it twice.
void HingeJoint::onDisable() {
  dropConstraint();
  if (!registered_) return;
  registered_ = false;
  PhysicsWorld::get().removeJoint(this);
}

void HingeJoint::dropIfUsing(const BodyRecord* record) {
  if (constraint_ && (bodyA_ == record || bodyB_ == record)) dropConstraint();
}

// Bullet's world holds a plain pointer to the constraint, so it is taken out of the world before
// it is freed. Calling this without a constraint is harmless.
void HingeJoint::dropConstraint() {
  if (constraint_) PhysicsWorld::get().dynamics().removeConstraint(constraint_.get());
  constraint_.reset();
  bodyA_ = bodyB_ = nullptr;
}

void HingeJoint::connect() {
  BodyRecord* a = liveRecord(gameObject()->getComponent<Rigidbody>());
  BodyRecord* b = liveRecord(connectedBody.get());
  if (constraint_) {
    // bodyA_ is set whenever a constraint exists, so a null `a` fails the first comparison and is
    // never dereferenced. The versions catch a body whose frame moved while its record stayed the
    // same.
    bool same = a == bodyA_ && b == bodyB_ && a->frameVersion == versionA_ && (!b || b->frameVersion == versionB_);
    if (same) return;
    dropConstraint();
  }
  // A connected body that is not in the world leaves the joint open. It must not fall through to
  // the branch that hinges to the world.
  if (!a || (connectedBody && !b)) return;
  // The hinge turns about the Z axis of its frames; both frames start aligned,
  // so the angle reads 0 in the current pose.
  // From the transforms: Bullet may not have their latest poses yet.
  btTransform ta = BodyBuilder::bulletFrame(*a);
  // Anchor and axis go from object space to world space and then into A's Bullet frame. For the
  // axis the transposed basis serves as the inverse rotation.
  btVector3 pivot = ta.inverse() * toBt(transform().transformPoint(anchor));
  btVector3 z = ta.getBasis().transpose() * toBt(transform().rotation() * glm::normalize(axis));
  btVector3 x, y;
  // Completes `z` with two perpendicular directions; the three become the columns of frameA's
  // basis. Which way x and y point does not matter, since frameB is derived from the same frame.
  btPlaneSpace1(z, x, y);
  btTransform frameA(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()), pivot);
  // Without a connected body the world holds the other frame (Bullet's fixed body).
  btRigidBody& other = b ? *b->body : btTypedConstraint::getFixedBody();
  // Takes the hinge frame to the world through A and from there into B's frame, so both frames
  // coincide at this moment. For the fixed body the world frame is used as it is.
  btTransform frameB = (b ? BodyBuilder::bulletFrame(*b).inverse() : btTransform::getIdentity()) * ta * frameA;
  constraint_ = std::make_unique<btHingeConstraint>(*a->body, other, frameA, frameB);
  bodyA_ = a;
  bodyB_ = b;
  versionA_ = a->frameVersion;
  versionB_ = b ? b->frameVersion : 0;
  // Bullet's second argument disables collisions between the linked bodies, hence the negation.
  PhysicsWorld::get().dynamics().addConstraint(constraint_.get(), !enableCollision);
  applySettings();
}

void HingeJoint::wakeIfDragged() {
  // placedInStep is set by the world's pushBodies(), so this has to run after it in the same sync.
  if (!constraint_ || !(bodyA_->placedInStep || (bodyB_ && bodyB_->placedInStep))) return;
  if (!bodyA_->kinematic) bodyA_->body->activate(true);
  if (bodyB_ && !bodyB_->kinematic) bodyB_->body->activate(true);
}

void HingeJoint::applySettings() {
  if (!constraint_) return;
  if (useLimits_) constraint_->setLimit(glm::radians(minLimit_), glm::radians(maxLimit_));
  else constraint_->setLimit(1.0f, -1.0f);  // lower above upper: free
  // Bullet's motor limit is an impulse per substep.
  float substep = Time::fixedDeltaTime / PhysicsWorld::kSubsteps;
  // With a substep of 0.005 s, a motor force of 200 becomes a limit of 1 per substep.
  constraint_->enableAngularMotor(useMotor_, glm::radians(targetVelocity_), motorForce_ * substep);
  // A sleeping body would not react to a new limit or motor target.
  constraint_->getRigidBodyA().activate();
  constraint_->getRigidBodyB().activate();
}

void HingeJoint::setUseLimits(bool use) {
  useLimits_ = use;
  applySettings();
}

void HingeJoint::setMinLimit(float degrees) {
  minLimit_ = degrees;
  applySettings();
}

void HingeJoint::setMaxLimit(float degrees) {
  maxLimit_ = degrees;
  applySettings();
}

void HingeJoint::setUseMotor(bool use) {
  useMotor_ = use;
  applySettings();
}

void HingeJoint::setMotorTargetVelocity(float degreesPerSecond) {
  targetVelocity_ = degreesPerSecond;
  applySettings();
}

void HingeJoint::setMotorForce(float force) {
  motorForce_ = force;
  applySettings();
}

float HingeJoint::angle() const { return constraint_ ? glm::degrees(constraint_->getHingeAngle()) : 0.0f; }

float HingeJoint::velocity() const {
  if (!constraint_) return 0.0f;
  const btRigidBody& a = constraint_->getRigidBodyA();
  const btRigidBody& b = constraint_->getRigidBodyB();
  // The hinge axis is the Z column of frame A, turned into world space with A's current rotation.
  // Projecting the difference of the spins onto it leaves B's turning relative to A.
  btVector3 axisWorld = a.getWorldTransform().getBasis() * constraint_->getAFrame().getBasis().getColumn(2);
  return glm::degrees((b.getAngularVelocity() - a.getAngularVelocity()).dot(axisWorld));
}

}  // namespace hs
