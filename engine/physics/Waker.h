#pragma once
#include "engine/physics/BulletMath.h"

namespace hs {

// Wakes the sleeping dynamic bodies that a move by transform disturbs. Bullet
// wakes a sleeper only through an active body of its island or a kinematic
// body's contact; a static collider joins no island, and a body teleported
// away loses the contacts at the place it left before anything sees them. A
// stone on a plank that is moved away would hang in the air.
class Waker {
public:
  // Bodies with contact points against `moved`; call before moving it.
  static void wakeTouching(btCollisionWorld& world, const btCollisionObject& moved);
  // Bodies whose bounds overlap `moved` where it is now.
  static void wakeOverlapping(btCollisionWorld& world, const btCollisionObject& moved);

private:
  static void wake(const btCollisionObject* other, const btCollisionObject& moved);
};

}  // namespace hs
