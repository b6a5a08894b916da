#pragma once
#include <vector>

#include "engine/physics/BulletMath.h"

namespace hs {

// Bullet's world with plausible speeds. A body pushed by a part that keeps
// following it (a load the machine holds, overlapping the machine) or hit by a
// kinematic body that jumped (a part teleported onto a hook) would be handed
// hundreds of km/h. So no dynamic body moves faster than kMaxSpeed or spins
// faster than kMaxSpin when a substep moves it, and a kinematic body's move
// counts for no more than those speeds when it pushes others. Overlaps are
// pushed apart without adding speed (split impulse, PhysicsWorld).
class GuardedWorld : public btDiscreteDynamicsWorld {
public:
  static constexpr float kMaxSpeed = 20.0f;  // m/s, 72 km/h: above every machine's top speed
  static constexpr float kMaxSpin = 15.0f;   // rad/s, about 2.4 turns a second

  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Takes these bodies out at once: Bullet's own removal searches the body
  // list for each one, which is quadratic when a scene unload takes thousands.
  void removeRigidBodies(std::vector<btRigidBody*>& bodies);

protected:
  void saveKinematicState(btScalar timeStep) override;
  void integrateTransforms(btScalar timeStep) override;
};

}  // namespace hs
