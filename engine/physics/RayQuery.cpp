/*
 * Finds the nearest collider along a ray that the query's rules accept. cast() turns the direction
 * into a unit vector and builds one ClosestRay, which the broadphase calls back for each candidate
 * whose box the ray meets; with hitTriggers set, the trigger phase then feeds the same object.
 * Both passes therefore compete for one best distance, and the result is copied out only after the
 * last of them.
 */
#include "engine/physics/RayQuery.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ExactRay.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerPhase.h"

namespace hs {
namespace {

// Walks the broadphase's candidates along the ray and keeps the closest hit
// that passes the ignore, trigger and layer rules. The rules come before any
// shape test (layers are per collider, so compound children are judged one by
// one), and the colliders' primitive shapes are tested exactly; anything
// else goes through Bullet's own single-object ray test.
class ClosestRay : public btBroadphaseRayCallback {
public:
  // `dir` must have unit length: distances along the ray, `reach` and best_ are then all in world
  // units.
  ClosestRay(const RayQuery& q, PhysicsWorld& world, const btVector3& from, const btVector3& dir, btScalar reach)
      : query_(q), world_(world), from_(from), dir_(dir) {
    // The broadphase's box test multiplies by these inverses, so a zero component gets a huge
    // value instead of a division by zero. A ray straight down, (0, -1, 0), gives (huge, -1, huge)
    // and signs (0, 1, 0).
    for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
    for (int i = 0; i < 3; ++i) m_signs[i] = m_rayDirectionInverse[i] < 0;
    m_lambda_max = reach;
    best_ = reach;
  }

  // Returns true on every path, even after a hit, because a later candidate may be nearer.
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!wanted(proxy, o)) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    const btTransform& pose = o->getWorldTransform();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
      Collider* c = world_.colliderAt(o, -1);
      if (c && layerWanted(*c)) test(o, *shape, pose, c);
      return true;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      Collider* c = world_.colliderAt(o, i);
      // A child's pose is relative to the compound, so the object's pose comes first in the
      // product.
      if (c && layerWanted(*c)) test(o, *compound->getChildShape(i), pose * compound->getChildTransform(i), c);
    }
    return true;
  }

  bool hasHit() const { return collider != nullptr; }

  Collider* collider = nullptr;
  const btCollisionObject* object = nullptr;
  btScalar distance = 0;
  btVector3 normal{0, 0, 0};

private:
  bool wanted(const btBroadphaseProxy* proxy, const btCollisionObject* o) const {
    // Bullet's own rule for a default ray query.
    if (!(proxy->m_collisionFilterGroup & btBroadphaseProxy::AllFilter) ||
        !(btBroadphaseProxy::DefaultFilter & proxy->m_collisionFilterMask))
      return false;
    if (o == query_.ignore) return false;
    // Objects without contact response count as triggers here.
    if (!query_.hitTriggers && !o->hasContactResponse()) return false;
    auto* info = static_cast<const ProxyInfo*>(o->getUserPointer());
    if (!info) return false;
    // A record can outlive its component until the next structure sync; such leftovers must not be
    // hit.
    if (info->kind == ProxyInfo::Kind::Body) return info->body->component != nullptr;
    return info->collider && info->collider->component;
  }

  bool layerWanted(const Collider& c) const { return Physics::inMask(c.gameObject()->layer, query_.layerMask); }

  void test(const btCollisionObject* o, const btCollisionShape& shape, const btTransform& pose, Collider* c) {
    // The ray is moved into the shape's space. The pose only rotates and shifts, so a distance
    // measured there is equally valid in the world; the direction takes the rotation alone.
    btTransform inv = pose.inverse();
    ShapeHit hit;
    ExactRayResult r = rayAgainstShape(shape, inv * from_, inv.getBasis() * dir_, best_, hit);
    if (r == ExactRayResult::NotPrimitive) {
      if (!bulletTest(o, shape, pose, hit)) return;
    } else if (r == ExactRayResult::Miss) {
      return;
    } else {
      hit.normal = pose.getBasis() * hit.normal;
    }
    // Before any hit best_ equals the reach, so a hit exactly at the end still counts; later ties
    // keep the first collider. With reach 10, a hit at 10 is taken, one at 4 replaces it, and
    // another at 4 is dropped.
    if (hit.t > best_ || (collider && hit.t == best_)) return;
    best_ = hit.t;
    collider = c;
    object = o;
    distance = hit.t;
    normal = hit.normal;
  }

  // Bullet's ray test for a shape we have no closed form for; t and the world normal.
  bool bulletTest(const btCollisionObject* o, const btCollisionShape& shape, const btTransform& pose, ShapeHit& hit) {
    // The segment ends at the best distance so far, so Bullet's fraction is relative to best_:
    // with best_ 8, a fraction of 0.25 means t = 2.
    btVector3 to = from_ + dir_ * best_;
    btCollisionWorld::ClosestRayResultCallback cb(from_, to);
    btTransform a(btQuaternion::getIdentity(), from_), b(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(o), &shape, pose, cb);
    if (!cb.hasHit()) return false;
    hit.t = cb.m_closestHitFraction * best_;
    hit.normal = cb.m_hitNormalWorld;
    return true;
  }

  const RayQuery& query_;
  PhysicsWorld& world_;
  btVector3 from_, dir_;
  // Closest distance accepted so far; it starts at the reach and never grows.
  btScalar best_;
};

}  // namespace

// On a miss, `out` and `hitObject` stay untouched. A direction of nearly zero length, or a
// maxDistance that is zero, negative or NaN, counts as a miss.
bool RayQuery::cast(PhysicsWorld& world, RaycastHit& out, const btCollisionObject** hitObject) const {
  float length = glm::length(direction);
  if (length < 1e-9f || !(maxDistance > 0.0f)) return false;
  glm::vec3 dir = direction / length;
  // An endless ray ends far away.
  float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
  ClosestRay ray(*this, world, from, toBt(dir), reach);
  world.dynamics().getBroadphase()->rayTest(from, to, ray);
  if (hitTriggers) world.triggerPhase().rayTest(from, to, ray);
  if (!ray.hasHit()) return false;
  out.point = origin + dir * static_cast<float>(ray.distance);
  out.normal = glm::normalize(toGlm(ray.normal));
  out.distance = static_cast<float>(ray.distance);
  out.collider = ray.collider;
  out.rigidbody = ray.collider->attachedRigidbody();
  if (hitObject) *hitObject = ray.object;
  return true;
}

}  // namespace hs
