/*
 * Keeps a second Bullet broadphase that pairs triggers with the objects they overlap. An object
 * enters through add, which stores its proxy in the object's ProxyInfo; remove, place and
 * findPairs reach it from there. Solids get their bounds copied from the dynamics world in
 * findPairs, while triggers keep the bounds place last gave them, so a moved trigger must be
 * placed before pairs are sought.
 */
#include "engine/physics/TriggerPhase.h"

#include "engine/physics/PairFilter.h"

namespace hs {
namespace {

ProxyInfo* infoOf(const btCollisionObject& o) { return static_cast<ProxyInfo*>(o.getUserPointer()); }
const btCollisionObject& objectOf(const btBroadphaseProxy& p) {
  return *static_cast<const btCollisionObject*>(p.m_clientObject);
}
// An object without contact response counts as a trigger throughout this phase.
bool isTrigger(const btCollisionObject& o) { return !o.hasContactResponse(); }
// Compares three components because the fourth one of a btVector3 is padding.
bool same(const btVector3& a, const btVector3& b) { return a.x() == b.x() && a.y() == b.y() && a.z() == b.z(); }

// The bounds Bullet gives an object in its own world, margin for contacts included.
void boundsOf(const btCollisionObject& o, btVector3& min, btVector3& max) {
  o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
  btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  min -= margin;
  max += margin;
}

}  // namespace

// Two solids are turned down here, as the dynamics world already pairs them; otherwise PairFilter
// decides.
bool TriggerPhase::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const btCollisionObject& x = objectOf(*a);
  const btCollisionObject& y = objectOf(*b);
  return (isTrigger(x) || isTrigger(y)) && PairFilter::wanted(infoOf(x), infoOf(y));
}

TriggerPhase::TriggerPhase(btDispatcher& dispatcher) : dispatcher_(dispatcher) {
  // The pair cache keeps the address of filter_, so this object must not be copied or moved.
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
}

TriggerPhase::~TriggerPhase() = default;

void TriggerPhase::add(btCollisionObject& object) {
  ProxyInfo* info = infoOf(object);
  // Adding twice is harmless: a second proxy would overwrite the first pointer and leave that
  // proxy in the tree for good.
  if (!info || info->phaseProxy) return;
  btVector3 min, max;
  boundsOf(object, min, max);
  info->phaseProxy =
      broadphase_.createProxy(min, max, object.getCollisionShape()->getShapeType(), &object,
                              btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter, &dispatcher_);
}

void TriggerPhase::remove(btCollisionObject& object) {
  ProxyInfo* info = infoOf(object);
  if (!info || !info->phaseProxy) return;
  // Its pairs go, and with them their contact manifolds.
  broadphase_.destroyProxy(info->phaseProxy, &dispatcher_);
  // Cleared so that the object can be added again and later calls don't touch a destroyed proxy.
  info->phaseProxy = nullptr;
}

void TriggerPhase::place(const btCollisionObject& object) {
  ProxyInfo* info = infoOf(object);
  if (!info || !info->phaseProxy) return;
  btVector3 min, max;
  boundsOf(object, min, max);
  setBounds(*info->phaseProxy, min, max);
}

void TriggerPhase::setBounds(btBroadphaseProxy& proxy, const btVector3& min, const btVector3& max) {
  // Unchanged bounds leave the tree alone, which spares resting objects an update on each call.
  if (same(proxy.m_aabbMin, min) && same(proxy.m_aabbMax, max)) return;
  broadphase_.setAabb(&proxy, min, max, &dispatcher_);
}

void TriggerPhase::findPairs(btCollisionWorld& world) {
  btCollisionObjectArray& objects = world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject& o = *objects[i];
    ProxyInfo* info = infoOf(o);
    // An object may lack either proxy, for instance one that was never added here; it is then
    // passed over.
    if (info && info->phaseProxy && o.getBroadphaseHandle())
      setBounds(*info->phaseProxy, o.getBroadphaseHandle()->m_aabbMin, o.getBroadphaseHandle()->m_aabbMax);
  }
  broadphase_.calculateOverlappingPairs(&dispatcher_);
}

void TriggerPhase::rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback) {
  struct TriggersOnly : btBroadphaseRayCallback {
    btBroadphaseRayCallback* inner = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      // A solid answers true without reaching the caller's callback.
      return !isTrigger(objectOf(*proxy)) || inner->process(proxy);
    }
  } filtered;
  filtered.inner = &callback;
  // Bullet's tree walk reads the inverse direction, signs and length from the callback it is
  // handed, so the wrapper needs the caller's values before the ray is cast.
  for (int i = 0; i < 3; ++i) filtered.m_rayDirectionInverse[i] = callback.m_rayDirectionInverse[i];
  for (int i = 0; i < 3; ++i) filtered.m_signs[i] = callback.m_signs[i];
  filtered.m_lambda_max = callback.m_lambda_max;
  broadphase_.rayTest(from, to, filtered);
}

}  // namespace hs
