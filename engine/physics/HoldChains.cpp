/*
 * Works out which body holds which, and marks every body with the top of its chain. update() does
 * this in passes: holders from the hierarchy, then holders from hinges, then roots, which can only
 * be followed once all holders are set. PairFilter asks sameChain() during the step, so the roots
 * have to be brought up to date before it.
 */
#include "engine/physics/HoldChains.h"

#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/Rigidbody.h"

namespace hs {
namespace {

const BodyRecord* rootOf(const BodyRecord* b) {
  for (int i = 0; i < HoldChains::kMaxChain && b->holder; ++i) b = b->holder;
  return b;
}

}  // namespace

const BodyRecord* HoldChains::bodyAbove(const BodyRecord& body) {
  // Starts at the parent, so the body never finds itself. A Rigidbody that is not in the world is
  // passed over and the search goes on upwards.
  for (const GameObject* o = body.component->gameObject()->parent(); o; o = o->parent())
    if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->record() && rb->record()->inWorld) return rb->record();
  return nullptr;
}

bool HoldChains::update(const std::vector<std::unique_ptr<BodyRecord>>& bodies,
                        const std::vector<HingeJoint*>& joints) {
  for (auto& b : bodies) {
    b->above = b->component && b->inWorld ? bodyAbove(*b) : nullptr;
    // `above` is recorded for every live body, but it becomes the holder only for kinematic or
    // carried ones.
    b->holder = b->kinematic || b->carrier ? b->above : nullptr;
  }
  // A hinge fills in a holder only where the hierarchy gave none. A joint to the world has no
  // holding body and holds nobody in this sense.
  for (HingeJoint* j : joints)
    if (j->isConnected() && j->holdingBody() && !j->heldBody()->holder)
      const_cast<BodyRecord*>(j->heldBody())->holder = j->holdingBody();
  bool changed = false;
  for (auto& b : bodies) {
    const BodyRecord* root = rootOf(b.get());
    changed = changed || root != b->holdRoot;
    b->holdRoot = root;
  }
  return changed;
}

// Static colliders and triggers arrive here as null and belong to no chain.
bool HoldChains::sameChain(const BodyRecord* a, const BodyRecord* b) {
  return a && b && a->holdRoot && a->holdRoot == b->holdRoot;
}

}  // namespace hs
