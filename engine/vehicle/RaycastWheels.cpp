/*
 * Simulates a vehicle's wheels as rays cast from one rigid body, with springs, motor, brakes and
 * tyre grip applied to it as impulses. Each physics step runs in a fixed order: suspend finds the
 * ground and fills contacts_ with directions, points and loads, then drive, grip and, for tracks,
 * turnTracked spend those loads as friction limits. The later stages are therefore only valid
 * after suspend has run in the same step. Forces are multiplied by the step time to become
 * impulses.
 */
#include "engine/vehicle/RaycastWheels.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/Rigidbody.h"

namespace hs {
namespace {

constexpr int kGripPasses = 4;
constexpr float kDampingRatio = 0.5f;
constexpr float kReferenceGravity = 9.81f;

// The limit must not be negative, or std::clamp would get its bounds in the wrong order.
float clampTo(float v, float limit) { return std::clamp(v, -limit, limit); }

btVector3 rotateAbout(const btVector3& v, const btVector3& axis, float degrees) {
  return v.rotate(axis, glm::radians(degrees));
}

}  // namespace

// Takes `at` in world space. Subtracting the ground's own motion lets the wheels spring and grip
// correctly on a moving body; a null ground counts as standing still.
btVector3 RaycastWheels::relativeVelocity(const btRigidBody& body, const Contact& c, const btVector3& at) const {
  btVector3 v = body.getVelocityInLocalPoint(at - body.getCenterOfMassPosition());
  if (c.ground) v -= c.ground->getVelocityInLocalPoint(at - c.ground->getCenterOfMassPosition());
  return v;
}

void RaycastWheels::updateAction(btCollisionWorld*, btScalar seconds) {
  Rigidbody* rb = body_.get();
  btRigidBody* body = rb ? rb->bulletBody() : nullptr;
  // The empty-wheels and inverse-mass checks also protect the divisions in suspend, drive and
  // grip.
  if (!body || !rb->record()->inWorld || rb->isKinematic() || wheels.empty() || body->getInvMass() <= 0.0f) return;
  // Braking alone does not count as asking, so it will not wake a sleeping body.
  bool asked = input.throttle != 0.0f || input.steer != 0.0f;
  if (!body->isActive() && !asked) return;  // parked and asleep
  if (asked) body->activate();
  suspend(*body, seconds);
  drive(*body, seconds);
  grip(*body, seconds);
  if (settings.tracked) turnTracked(*body, seconds);
}

void RaycastWheels::suspend(btRigidBody& body, float dt) {
  const btVector3 com = body.getCenterOfMassPosition();
  // Bullet's body transform sits at the centre of mass, while wheel positions are measured from
  // the object's origin; this shifts back to that origin.
  btTransform frame = body.getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(-rb()->centerOfMass()));
  btVector3 up = frame.getBasis().getColumn(1);
  btVector3 forward = frame.getBasis().getColumn(2);
  float travel = std::max(0.01f, settings.suspensionDistance);
  float sprung = 1.0f / body.getInvMass() / static_cast<float>(wheels.size());
  // The ray spans twice the travel plus the radius, and at a compression equal to `travel` the
  // spring carries the wheel's share of the weight. With travel 0.2 and radius 0.5 the ray is 0.9
  // long, and at rest it hits at 0.7.
  float spring = sprung * kReferenceGravity / travel;  // rests at half travel on level ground
  float damper = 2.0f * kDampingRatio * std::sqrt(spring * sprung);
  // Starting afresh each step keeps the impulses that grip accumulates from carrying over.
  contacts_.assign(wheels.size(), Contact{});
  push_.assign(wheels.size(), 0.0f);
  std::vector<float>& push = push_;
  for (size_t i = 0; i < wheels.size(); ++i) {
    Wheel& w = wheels[i];
    Contact& c = contacts_[i];
    btVector3 centre = frame * toBt(w.position);
    RayQuery ray;
    // Starting above the wheel centre still finds ground that has risen past it.
    ray.origin = toGlm(centre + up * travel);
    ray.direction = toGlm(-up);
    ray.maxDistance = 2.0f * travel + settings.radius;
    ray.layerMask = settings.groundLayers;
    ray.ignore = &body;
    RaycastHit hit;
    const btCollisionObject* object = nullptr;
    w.grounded = ray.cast(PhysicsWorld::get(), hit, &object);
    w.compression = w.grounded ? ray.maxDistance - hit.distance : 0.0f;
    if (!w.grounded) continue;
    c.point = toBt(hit.point);
    c.normal = toBt(hit.normal);
    // upcast gives null for a collision object that is not a rigid body. The const is dropped
    // because the spring's reaction is applied to the ground below.
    c.ground = const_cast<btRigidBody*>(btRigidBody::upcast(object));
    float closing = relativeVelocity(body, c, centre).dot(-up);
    push[i] = std::max(0.0f, spring * w.compression + damper * closing);  // springs push, never pull
    btVector3 f = rotateAbout(forward, up, w.steerAngle);
    // Flattens the steered heading into the contact plane, so drive and brake forces run along the
    // slope and not into it.
    c.forward = (f - c.normal * f.dot(c.normal)).normalized();
    c.side = c.normal.cross(c.forward);
    // Tyre forces act near the height of the centre of mass: they do not roll the body over.
    c.grip = c.point + up * ((com - c.point).dot(up) * (1.0f - settings.rollInfluence));
  }
  // Anti-roll bars: the more compressed side of an axle pushes up, the other pulls down.
  for (size_t i = 0; i < wheels.size(); ++i)
    for (size_t j = i + 1; j < wheels.size(); ++j) {
      // Keeps only left and right wheels of the same axle; starting j after i handles each pair
      // once.
      if (wheels[i].axle != wheels[j].axle || wheels[i].left == wheels[j].left) continue;
      if (!wheels[i].grounded || !wheels[j].grounded) continue;
      // With antiRoll 0.5 and compressions of 0.12 and 0.08, one side gains 0.02 * spring and the
      // other loses it, so the total stays the same.
      float bar = settings.antiRoll * spring * (wheels[i].compression - wheels[j].compression);
      push[i] += bar;
      push[j] -= bar;
    }
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (!wheels[i].grounded) continue;
    Contact& c = contacts_[i];
    // The bar can make push negative, and the impulse below then pulls the body down, but the load
    // is a friction limit and must stay at zero or above.
    c.load = std::max(0.0f, push[i]);
    btVector3 impulse = c.normal * (push[i] * dt);
    body.applyImpulse(impulse, c.point - com);
    // Movable ground gets the equal and opposite impulse; static ground has zero inverse mass and
    // is skipped.
    if (c.ground && c.ground->getInvMass() > 0.0f)
      c.ground->applyImpulse(-impulse, c.point - c.ground->getCenterOfMassPosition());
    wheels[i].forwardSpeed = relativeVelocity(body, c, c.point).dot(c.forward);
  }
}

void RaycastWheels::drive(btRigidBody& body, float dt) {
  if (input.throttle == 0.0f) return;
  btVector3 forward = body.getWorldTransform().getBasis().getColumn(2);
  float speed = body.getLinearVelocity().dot(forward);
  float limit = 1.0f;
  // Full force up to 90 % of the top speed, none at it.
  if (speed * input.throttle > 0.0f)
    limit = std::clamp((settings.maxSpeed - std::abs(speed)) / (0.1f * settings.maxSpeed), 0.0f, 1.0f);
  // The speed limit applies only when throttle and motion agree; throttle against the motion keeps
  // full force. The force is split over all wheels, so an airborne wheel's share is lost, not
  // passed on.
  float perWheel = input.throttle * settings.motorForce / static_cast<float>(wheels.size()) * limit;
  const btVector3 com = body.getCenterOfMassPosition();
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (!wheels[i].grounded) continue;
    Contact& c = contacts_[i];
    float impulse = clampTo(perWheel * dt, settings.friction * c.load * dt);
    // c.grip lies at the centre of mass's height when rollInfluence is 0 and at the contact point
    // when it is 1.
    body.applyImpulse(c.forward * impulse, c.grip - com);
  }
}

void RaycastWheels::grip(btRigidBody& body, float dt) {
  const btVector3 com = body.getCenterOfMassPosition();
  const btVector3 gravity = body.getGravity();
  btVector3 forward = body.getWorldTransform().getBasis().getColumn(2);
  float braking = std::clamp(input.brake, 0.0f, 1.0f);
  bool rolling = braking == 0.0f && input.throttle == 0.0f;
  float n = static_cast<float>(wheels.size());
  // One impulse along `axis` at `at` that brings the point's speed to `target`, within `limit`.
  auto solve = [&](Contact& c, float& accumulated, const btVector3& axis, const btVector3& at, float target,
                   float limit) {
    float speed = relativeVelocity(body, c, at).dot(axis);
    float lambda = (target - speed) / body.computeImpulseDenominator(at, axis);
    // The running total is clamped, not the single correction, so a later pass can take back what
    // an earlier one overdid. With a limit of 10, a request of 14 applies 10; a following -3
    // brings the total to 7.
    float next = clampTo(accumulated + lambda, limit);
    body.applyImpulse(axis * (next - accumulated), at - com);
    accumulated = next;
  };
  // Each wheel's impulse changes the speed at the others, so several passes let them settle
  // together.
  for (int pass = 0; pass < kGripPasses; ++pass)
    for (size_t i = 0; i < wheels.size(); ++i) {
      if (!wheels[i].grounded) continue;
      Contact& c = contacts_[i];
      float grip = settings.friction * c.load * dt;
      // Tracks grip sideways on the body's centre line, so they do not resist a turn.
      btVector3 sideAt = settings.tracked ? c.grip - forward * (c.grip - com).dot(forward) : c.grip;
      // The target cancels the speed gravity adds in one step, which keeps the machine from
      // creeping down a side slope: 1.7 m/s² along the side axis over 0.02 s gives -0.034 m/s.
      solve(c, c.lateral, c.side, sideAt, -gravity.dot(c.side) * dt, grip);
      if (braking > 0.0f)
        solve(c, c.longitudinal, c.forward, c.grip, -gravity.dot(c.forward) * dt,
              std::min(settings.brakeForce * braking / n * dt, grip));
      else if (rolling) solve(c, c.longitudinal, c.forward, c.grip, 0.0f, settings.rollingResistance * c.load * dt);
    }
}

// Steers by bringing the yaw rate to the asked one with a single angular impulse. With no steer
// the target is zero, so the same code stops the turning.
void RaycastWheels::turnTracked(btRigidBody& body, float dt) {
  btVector3 up = body.getWorldTransform().getBasis().getColumn(1);
  float load = 0.0f, lever = 0.0f;
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (!wheels[i].grounded) continue;
    load += contacts_[i].load;
    lever = std::max(lever, std::abs(wheels[i].position.z - rb()->centerOfMass().z));
  }
  // With no weight on the tracks there is nothing to push against, so steering has no effect in
  // the air.
  if (load <= 0.0f) return;
  float target = input.steer * glm::radians(settings.turnSpeed);
  float rate = body.getAngularVelocity().dot(up);
  float lambda = (target - rate) / body.computeAngularImpulseDenominator(up);
  // The turning impulse is capped by friction, total load and half the lever, which is the
  // farthest grounded wheel's distance along the body. The 0.5 floor still allows a turn when the
  // wheels sit close to the centre of mass.
  body.applyTorqueImpulse(up * clampTo(lambda, settings.friction * load * std::max(lever, 0.5f) * 0.5f * dt));
}

}  // namespace hs
