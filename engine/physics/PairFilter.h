#pragma once
#include "engine/physics/PhysicsRecords.h"

namespace hs {

// Which pairs of Bullet objects the broadphase keeps, as a game engine does:
// never two parts of one body; never two objects without a body; a trigger
// meets anything else; two solids meet only when at least one is a dynamic
// (not kinematic) body. Trigger pairs are the TriggerPhase's (the
// ContactReporter tests them after the step, at the final poses); the
// dispatcher leaves solid pairs of one holding chain (HoldChains) out of contact.
class PairFilter : public btOverlapFilterCallback {
public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  static bool wanted(const ProxyInfo* a, const ProxyInfo* b);
  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
};

}  // namespace hs
