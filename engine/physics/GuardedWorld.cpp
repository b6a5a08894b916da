#include "engine/physics/GuardedWorld.h"

namespace hs {
namespace {

void limit(btRigidBody& body) {
  btVector3 v = body.getLinearVelocity();
  if (float speed = v.length(); speed > GuardedWorld::kMaxSpeed)
    body.setLinearVelocity(v * (GuardedWorld::kMaxSpeed / speed));
  btVector3 w = body.getAngularVelocity();
  if (float spin = w.length(); spin > GuardedWorld::kMaxSpin)
    body.setAngularVelocity(w * (GuardedWorld::kMaxSpin / spin));
}

}  // namespace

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
