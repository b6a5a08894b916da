#include "engine/physics/CarriedLoads.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyBuilder.h"
#include "engine/physics/HoldChains.h"
#include "engine/physics/Rigidbody.h"

namespace hs {
namespace {

// The machine that takes a load's weight: up the holders to the first body
// the physics moves.
btRigidBody* bearer(const BodyRecord& load) {
  const BodyRecord* b = load.carrier;
  for (int i = 0; i < HoldChains::kMaxChain && b && (b->kinematic || b->carrier); ++i) b = b->holder;
  return b && !b->kinematic && !b->carrier ? b->body.get() : nullptr;
}

// Gravity less the carrier's (smoothed) acceleration, in the load's parent's frame.
glm::vec3 pullOn(const BodyRecord& load, const BodyRecord& carrier, const btVector3& gravity) {
  const GameObject* parent = load.component->gameObject()->parent();
  glm::quat frame = parent ? glm::normalize(parent->transform().rotation()) : glm::quat(1, 0, 0, 0);
  return glm::inverse(frame) * (toGlm(gravity) - carrier.acceleration);
}

// Still in its parent's frame over the step. A machine's body speed is no
// guide: its wheels' springs and the solver's position fixes leave it
// reading a few cm/s that it does not move.
bool restsIn(BodyRecord& load, float seconds) {
  const Transform& t = load.component->gameObject()->transform();
  float moved = glm::length(t.localPosition - load.lastLocalPosition);
  float turned = 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(t.localRotation, load.lastLocalRotation))));
  load.lastLocalPosition = t.localPosition;
  load.lastLocalRotation = t.localRotation;
  return moved < CarriedLoads::kRestSpeed * seconds && turned < CarriedLoads::kRestSpin * seconds;
}

// A loose load keeping still under the same carrier (the next stone in the
// bed, not taken yet) leans on a carried one without moving it.
bool settledBeside(const BodyRecord* other, const BodyRecord& load) {
  return other && other->component && !other->carrier && !other->kinematic && other->restSteps > 0 &&
         other->above == load.carrier;
}

// The pull still points the way it did (within kSlipDegrees) and is no weaker than kMinPull of it.
bool steady(const glm::vec3& rest, const glm::vec3& now) {
  float r = glm::length(rest), n = glm::length(now);
  if (n < CarriedLoads::kMinPull * r) return false;
  return glm::dot(rest, now) >= n * r * std::cos(glm::radians(CarriedLoads::kSlipDegrees));
}

}  // namespace

void CarriedLoads::beforeStep(const Bodies& bodies) {
  for (auto& b : bodies) {
    if (!b->carrier || !b->component) continue;
    btRigidBody* machine = bearer(*b);
    if (!machine) continue;
    if (!b->component->useGravity()) continue;
    btVector3 weight = machine->getGravity() * b->component->mass();
    machine->applyForce(weight, b->body->getCenterOfMassPosition() - machine->getCenterOfMassPosition());
  }
}

void CarriedLoads::watchRest(BodyRecord& body, const BodyRecord* carrier, const glm::vec3& pull, float seconds) {
  // Only a load under a carrier pays for the pose test.
  if (!carrier || !restsIn(body, seconds)) {
    body.restSteps = 0;
    return;
  }
  // The pull must hold steady while it rests, as it must while carried.
  if (body.restSteps == 0 || !steady(body.restPull, pull)) {
    body.restSteps = 0;
    body.restPull = pull;
  }
  if (++body.restSteps >= kRestSteps) take(body, *carrier);
}

bool CarriedLoads::afterStep(const Bodies& bodies, btDiscreteDynamicsWorld& world, float seconds) {
  bool anyCarried = std::any_of(bodies.begin(), bodies.end(), [](auto& b) { return b->carrier != nullptr; });
  bool changed = anyCarried && releaseTouched(world);
  // A wheeled machine's speed jitters from step to step; what moves a load is
  // an acceleration kept up for a while.
  float keep = std::exp(-seconds / kAccelerationSeconds);
  for (auto& b : bodies) {
    glm::vec3 a = (toGlm(b->body->getLinearVelocity()) - b->velocityBeforeStep) / seconds;
    b->acceleration = keep * b->acceleration + (1.0f - keep) * a;
  }
  for (auto& b : bodies) {
    if (!b->component || !b->inWorld || b->kinematic) continue;
    const BodyRecord* carrier = b->above;
    glm::vec3 pull = carrier ? pullOn(*b, *carrier, world.getGravity()) : glm::vec3(0.0f);
    if (b->carrier) {
      if (carrier == b->carrier && steady(b->restPull, pull)) continue;
      release(*b, world);
      changed = true;
      continue;
    }
    watchRest(*b, carrier, pull, seconds);
    changed = changed || b->carrier;
  }
  return changed;
}

void CarriedLoads::take(BodyRecord& body, const BodyRecord& carrier) {
  body.carrier = &carrier;
  body.restSteps = 0;
  btRigidBody& b = *body.body;
  b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  b.setMassProps(0.0f, btVector3(0, 0, 0));
  b.updateInertiaTensor();
  b.forceActivationState(DISABLE_DEACTIVATION);
  // Its speed from here on is its move with the carrier.
  b.setInterpolationWorldTransform(b.getWorldTransform());
}

void CarriedLoads::release(BodyRecord& body, btDiscreteDynamicsWorld& world) {
  if (!body.carrier) return;
  body.carrier = nullptr;
  body.restSteps = 0;
  BodyBuilder::applySettings(body, world.getGravity());
  body.body->updateInertiaTensor();
  // It goes on at the speed it rode at before the step that lets it go: a
  // load on a machine that stops at once slides on.
  body.body->setLinearVelocity(toBt(body.velocityBeforeStep) * body.body->getLinearFactor());
}

void CarriedLoads::releaseOrphans(const Bodies& bodies, btDiscreteDynamicsWorld& world) {
  for (auto& b : bodies)
    if (b->component && b->carrier && !b->carrier->component) release(*b, world);
}

// A solid outside the load's chain touching it could move it.
bool CarriedLoads::releaseTouched(btDiscreteDynamicsWorld& world) {
  bool released = false;
  btDispatcher& dispatcher = *world.getDispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    const BodyRecord* a = bodyOf(m.getBody0());
    const BodyRecord* b = bodyOf(m.getBody1());
    if (!(a && a->carrier) && !(b && b->carrier)) continue;
    // Trigger volumes keep manifolds of their own (ContactReporter); they push nothing.
    if (!m.getBody0()->hasContactResponse() || !m.getBody1()->hasContactResponse()) continue;
    if (HoldChains::sameChain(a, b)) continue;
    bool touching = false;
    for (int p = 0; p < m.getNumContacts() && !touching; ++p) touching = m.getContactPoint(p).getDistance() < 0.0f;
    if (!touching) continue;
    for (auto [r, other] : {std::pair{a, b}, std::pair{b, a}})
      if (r && r->carrier && !settledBeside(other, *r)) {
        // The world's own records: only the Bullet side reads them as const.
        release(const_cast<BodyRecord&>(*r), world);
        released = true;
      }
  }
  return released;
}

void CarriedLoads::follow(BodyRecord& body, btDiscreteDynamicsWorld& world) {
  body.body->setWorldTransform(BodyBuilder::bulletFrame(body));
  world.updateSingleAabb(body.body.get());
  body.watch.check(*body.component->gameObject(), nullptr);
}

}  // namespace hs
