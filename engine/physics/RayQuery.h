#pragma once
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRecords.h"

namespace hs {

class PhysicsWorld;

// A ray through the Bullet world as it is now, without syncing: usable inside
// a step (the wheels of a vehicle cast theirs in every substep).
struct RayQuery {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, -1.0f, 0.0f};  // need not be normalised
  float maxDistance = 1.0f;
  int layerMask = Physics::AllLayers;
  bool hitTriggers = false;
  const btCollisionObject* ignore = nullptr;  // e.g. the vehicle's own body

  bool cast(PhysicsWorld& world, RaycastHit& out, const btCollisionObject** hitObject = nullptr) const;
};

}  // namespace hs
