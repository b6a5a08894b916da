#pragma once
#include "engine/physics/PhysicsRecords.h"

namespace hs {

// The broadphase where triggers meet what they overlap. Triggers live here
// only, outside the dynamics world, so Bullet's substeps never walk their
// pairs (thousands of zones would cost every substep); every solid, body or
// static collider, has a second proxy here whose bounds follow its proxy in
// the dynamics world. Its pairs are the ones PairFilter wants with a trigger
// in them; the ContactReporter tests them once per step.
class TriggerPhase {
public:
  explicit TriggerPhase(btDispatcher& dispatcher);
  ~TriggerPhase();
  TriggerPhase(const TriggerPhase&) = delete;
  TriggerPhase& operator=(const TriggerPhase&) = delete;

  // The object's ProxyInfo keeps its proxy here.
  void add(btCollisionObject& object);
  void remove(btCollisionObject& object);
  // A trigger's bounds at its current pose.
  void place(const btCollisionObject& object);
  // The solids' bounds as the dynamics world has them, then the pairs.
  void findPairs(btCollisionWorld& world);
  btBroadphasePairArray& pairs() { return broadphase_.getOverlappingPairCache()->getOverlappingPairArray(); }
  // Only the triggers along the ray reach the callback: solids are the dynamics world's to test.
  void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback);

private:
  struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };
  void setBounds(btBroadphaseProxy& proxy, const btVector3& min, const btVector3& max);

  btDispatcher& dispatcher_;
  btDbvtBroadphase broadphase_;
  Filter filter_;
};

}  // namespace hs
