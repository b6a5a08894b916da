/*
 * Caps body speeds at two points of Bullet's substep and removes many bodies in one pass.
 * Kinematic bodies are limited just after Bullet has derived their velocity from how far they
 * moved, and active dynamic ones just before their velocity is turned into motion. Both go through
 * limit(), which shortens a velocity but keeps its direction.
 */
#include "engine/physics/GuardedWorld.h"

#include <algorithm>

namespace hs {
namespace {

// Scales the whole vector rather than each component: at 50 m/s the factor is 20 / 50 = 0.4.
void limit(btRigidBody& body) {
  btVector3 v = body.getLinearVelocity();
  if (float speed = v.length(); speed > GuardedWorld::kMaxSpeed)
    body.setLinearVelocity(v * (GuardedWorld::kMaxSpeed / speed));
  btVector3 w = body.getAngularVelocity();
  if (float spin = w.length(); spin > GuardedWorld::kMaxSpin)
    body.setAngularVelocity(w * (GuardedWorld::kMaxSpin / spin));
}

}  // namespace

// Sorts the caller's list in place, so its order changes, then compacts the world's body list with
// a binary search per entry. The base class's removeCollisionObject is named explicitly because
// the dynamics world's own version would go through removeRigidBody and search the list again.
void GuardedWorld::removeRigidBodies(std::vector<btRigidBody*>& bodies) {
  if (bodies.empty()) return;
  std::sort(bodies.begin(), bodies.end());
  int kept = 0;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (btRigidBody* b = m_nonStaticRigidBodies[i]; !std::binary_search(bodies.begin(), bodies.end(), b))
      m_nonStaticRigidBodies[kept++] = b;
  m_nonStaticRigidBodies.resize(kept);
  // The collision objects know their own place in the world's list.
  for (btRigidBody* b : bodies) btCollisionWorld::removeCollisionObject(b);
}

// Only the velocity is limited: the body still reaches the pose it was given.
void GuardedWorld::saveKinematicState(btScalar timeStep) {
  btDiscreteDynamicsWorld::saveKinematicState(timeStep);
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (btRigidBody* body = m_nonStaticRigidBodies[i]; body->isKinematicObject()) limit(*body);
}

void GuardedWorld::integrateTransforms(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (btRigidBody* body = m_nonStaticRigidBodies[i]; !body->isStaticOrKinematicObject() && body->isActive())
      limit(*body);
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

}  // namespace hs
