/*
 * Decides in two stages which objects may touch. The broadphase asks needBroadphaseCollision()
 * whether to keep an overlapping pair, judged by kind, body and whether a body is kinematic. For
 * the pairs it keeps, nearCallback() decides on each dispatch whether contacts are computed, since
 * holding can change while a pair goes on overlapping.
 */
#include "engine/physics/PairFilter.h"

#include "engine/physics/HoldChains.h"

namespace hs {
namespace {

const ProxyInfo* infoOf(const btBroadphaseProxy* proxy) {
  auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return object ? static_cast<const ProxyInfo*>(object->getUserPointer()) : nullptr;
}

// A record outlives its component until the next structure sync; such leftovers form no new pairs.
bool live(const ProxyInfo& p) {
  if (p.kind == ProxyInfo::Kind::Body) return p.body && p.body->component;
  return p.collider && p.collider->component;
}

// The pair's contacts go with its algorithm, as when Bullet cleans a pair.
void dropContacts(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
  if (!pair.m_algorithm) return;
  // The dispatcher supplied the memory, so the algorithm is destroyed by hand and the block handed
  // back. With the pointer null, Bullet's default callback creates a new algorithm if the two
  // bodies are released from each other later.
  pair.m_algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
  pair.m_algorithm = nullptr;
}

}  // namespace

bool PairFilter::wanted(const ProxyInfo* a, const ProxyInfo* b) {
  if (!a || !b || !live(*a) || !live(*b)) return false;
  // A trigger riding on a body carries that body in its info, so this also keeps it from meeting
  // its own body's solids.
  if (a->body && a->body == b->body) return false;
  if (!a->body && !b->body) return false;
  if (a->kind == ProxyInfo::Kind::Trigger || b->kind == ProxyInfo::Kind::Trigger) return true;
  // The kind is tested first because a static collider has no body to read. Kinematic against
  // static or kinematic is therefore refused.
  auto dynamic = [](const ProxyInfo* p) { return p->kind == ProxyInfo::Kind::Body && !p->body->kinematic; };
  return dynamic(a) || dynamic(b);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  return wanted(infoOf(proxy0), infoOf(proxy1));
}

void PairFilter::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // Held loads and their machine: decided every step, as holding comes and goes.
  if (HoldChains::sameChain(bodyOf(a), bodyOf(b))) return dropContacts(pair, dispatcher);
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace hs
