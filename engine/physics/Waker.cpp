/*
 * Wakes sleeping dynamic bodies around an object that is moved, found either by contact points or
 * by overlapping bounds. Both searches hand their candidates to wake, which does the filtering.
 */
#include "engine/physics/Waker.h"

namespace hs {

void Waker::wake(const btCollisionObject* other, const btCollisionObject& moved) {
  // Triggers, static and kinematic objects are passed over, and so is the moved object itself,
  // which its own bounds query finds.
  if (!other || other == &moved || !other->hasContactResponse() || other->isStaticOrKinematicObject()) return;
  if (other->isActive()) return;
  // Bullet's activate() takes a non-const object; only its activation state changes.
  const_cast<btCollisionObject*>(other)->activate(true);
}

void Waker::wakeTouching(btCollisionWorld& world, const btCollisionObject& moved) {
  btDispatcher& dispatcher = *world.getDispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    // Bullet keeps a manifold while bounds overlap, so one without points means near but not
    // touching.
    if (m.getNumContacts() == 0) continue;
    if (m.getBody0() == &moved) wake(m.getBody1(), moved);
    else if (m.getBody1() == &moved) wake(m.getBody0(), moved);
  }
}

void Waker::wakeOverlapping(btCollisionWorld& world, const btCollisionObject& moved) {
  struct Callback : btBroadphaseAabbCallback {
    const btCollisionObject* moved = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      wake(static_cast<const btCollisionObject*>(proxy->m_clientObject), *moved);
      // True keeps the query going to the remaining proxies.
      return true;
    }
  } callback;
  callback.moved = &moved;
  btVector3 min, max;
  moved.getCollisionShape()->getAabb(moved.getWorldTransform(), min, max);
  world.getBroadphase()->aabbTest(min, max, callback);
}

}  // namespace hs
