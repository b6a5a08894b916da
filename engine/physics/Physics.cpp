/*
 * Offers ray queries, gravity and transform syncing as static calls on the one PhysicsWorld.
 * Queries first bring pending structure changes into the world, so a collider added a moment ago
 * can already be hit.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/Rigidbody.h"

namespace hs {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

// Layers 0 and 2 give 1 | 4 = 5. Numbers outside 0 to 31 are skipped, and an empty list gives 0,
// which matches no layer.
int Physics::layerMask(std::initializer_list<int> layers) {
  int mask = 0;
  for (int layer : layers)
    if (layer >= 0 && layer < 32) mask |= 1 << layer;
  return mask;
}

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, RaycastHit& out,
                      bool hitTriggers) {
  PhysicsWorld& world = PhysicsWorld::get();
  world.syncStructure();
  RayQuery q;
  q.origin = origin;
  q.direction = direction;
  q.maxDistance = maxDistance;
  q.layerMask = layerMask;
  q.hitTriggers = hitTriggers;
  return q.cast(world, out);
}

void Physics::syncTransforms() {
  PhysicsWorld& world = PhysicsWorld::get();
  world.syncStructure();
  world.syncTransforms();
}

glm::vec3 Physics::gravity() { return toGlm(PhysicsWorld::get().dynamics().getGravity()); }

// Bullet hands a new gravity only to bodies that are awake, so those that use gravity are also
// marked for a rebuild at the next structure sync.
void Physics::setGravity(glm::vec3 gravity) {
  PhysicsWorld& world = PhysicsWorld::get();
  world.dynamics().setGravity(toBt(gravity));
  for (auto& b : world.bodies())
    if (b->component && b->component->useGravity()) world.markDirty(b.get());
}

}  // namespace hs
