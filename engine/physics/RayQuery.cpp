#include "engine/physics/RayQuery.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace hs {
namespace {

// The closest hit that passes the layer, trigger and ignore rules. Layers are
// per collider, so compound children are judged one by one.
class FilteredRay : public btCollisionWorld::ClosestRayResultCallback {
public:
  FilteredRay(const RayQuery& q, PhysicsWorld& world, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), query_(q), world_(world) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == query_.ignore) return false;
    if (!query_.hitTriggers && !o->hasContactResponse()) return false;
    auto* info = static_cast<const ProxyInfo*>(o->getUserPointer());
    if (!info) return false;
    if (info->kind == ProxyInfo::Kind::Body) return info->body->component != nullptr;
    return info->collider && info->collider->component;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = world_.colliderAt(r.m_collisionObject, child);
    if (!c || !Physics::inMask(c->gameObject()->layer, query_.layerMask)) return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  Collider* collider = nullptr;

private:
  const RayQuery& query_;
  PhysicsWorld& world_;
};

}  // namespace

bool RayQuery::cast(PhysicsWorld& world, RaycastHit& out, const btCollisionObject** hitObject) const {
  float length = glm::length(direction);
  if (length < 1e-9f || !(maxDistance > 0.0f)) return false;
  glm::vec3 dir = direction / length;
  // Bullet's rays have two ends; an endless ray ends far away.
  float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
  FilteredRay ray(*this, world, from, to);
  world.dynamics().rayTest(from, to, ray);
  if (!ray.hasHit() || !ray.collider) return false;
  out.point = toGlm(ray.m_hitPointWorld);
  out.normal = glm::normalize(toGlm(ray.m_hitNormalWorld));
  out.distance = ray.m_closestHitFraction * reach;
  out.collider = ray.collider;
  out.rigidbody = ray.collider->attachedRigidbody();
  if (hitObject) *hitObject = ray.m_collisionObject;
  return true;
}

}  // namespace hs
