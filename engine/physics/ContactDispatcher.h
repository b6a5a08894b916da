#pragma once
#include "engine/physics/BulletMath.h"

namespace hs {

// Bullet's dispatcher, except that a pair with a trigger in it always gets its
// contact manifold. Bullet's box and sphere algorithms make none for a pair
// whose two objects are inactive when it first meets them (a zone switched on
// over a sleeping stone), and without one the pair could never report, not
// even once the stone wakes. Whether a trigger pair is tested in a step is the
// ContactReporter's call.
class ContactDispatcher : public btCollisionDispatcher {
public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

}  // namespace hs
