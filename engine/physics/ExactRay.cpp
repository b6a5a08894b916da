/*
 * Intersects a ray with a box, sphere or capsule by solving for the entry distance directly.
 * rayAgainstShape reads Bullet's shape type and hands the ray to the matching solver, and other
 * types come back as NotPrimitive so the caller can choose another way. The solvers share one
 * contract: `d` has unit length, the result is a distance along it, and `hit` is written only when
 * the answer is Hit.
 */
#include "engine/physics/ExactRay.h"

#include <cmath>

namespace hs {
namespace {

// Clips the ray against the three pairs of faces and keeps the latest entry and earliest exit.
// With half extents of 1, o = (-3,0,0) and d = (1,0,0), the X pair gives t0 = 2 and t1 = 4, so the
// hit is at t = 2 with normal (-1,0,0).
ExactRayResult rayBox(const btVector3& half, const btVector3& o, const btVector3& d, btScalar maxT, ShapeHit& hit) {
  btScalar tNear = -BT_LARGE_FLOAT, tFar = BT_LARGE_FLOAT;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing by d[i] would blow up. Such a ray is either outside
    // the pair all the way or not limited by it.
    if (std::abs(d[i]) < btScalar(1e-12)) {
      if (o[i] < -half[i] || o[i] > half[i]) return ExactRayResult::Miss;
      continue;
    }
    btScalar inv = btScalar(1) / d[i];
    btScalar t0 = (-half[i] - o[i]) * inv, t1 = (half[i] - o[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tNear) {
      tNear = t0;
      axis = i;
    }
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return ExactRayResult::Miss;
  }
  // A negative tNear means that the ray starts inside the box or that the box lies behind it.
  // `axis` stays -1 when no direction component was large enough to use.
  if (axis < 0 || tNear < 0 || tNear > maxT) return ExactRayResult::Miss;
  hit.t = tNear;
  hit.normal = btVector3(0, 0, 0);
  hit.normal[axis] = d[axis] > 0 ? -1 : 1;
  return ExactRayResult::Hit;
}

// Entry of the ray into a sphere at `c`; false when it misses or starts inside.
bool raySphere(const btVector3& c, btScalar r, const btVector3& o, const btVector3& d, btScalar& t) {
  btVector3 m = o - c;
  btScalar b = m.dot(d), k = m.length2() - r * r;
  if (k <= 0) return false;  // inside
  // With `d` of unit length the sphere equation is t² + 2bt + k = 0. From o = (-5,0,0) along +X
  // towards a unit sphere at the origin, b = -5, k = 24, disc = 1 and t = 4.
  btScalar disc = b * b - k;
  // From outside, b > 0 means the ray is already heading away from the centre.
  if (b > 0 || disc < 0) return false;
  t = -b - std::sqrt(disc);
  return true;
}

ExactRayResult raySphereShape(btScalar r, const btVector3& o, const btVector3& d, btScalar maxT, ShapeHit& hit) {
  btScalar t;
  if (!raySphere(btVector3(0, 0, 0), r, o, d, t) || t > maxT) return ExactRayResult::Miss;
  hit.t = t;
  hit.normal = (o + d * t).normalized();
  return ExactRayResult::Hit;
}

// A capsule along `axis`: a cylinder of half length h between two caps.
ExactRayResult rayCapsule(int axis, btScalar r, btScalar h, const btVector3& o, const btVector3& d, btScalar maxT,
                          ShapeHit& hit) {
  btVector3 top(0, 0, 0), bottom(0, 0, 0);
  top[axis] = h;
  bottom[axis] = -h;
  // Inside: closer to the axis segment than the radius.
  btVector3 onAxis(0, 0, 0);
  onAxis[axis] = btClamped(o[axis], -h, h);
  if ((o - onAxis).length2() <= r * r) return ExactRayResult::Miss;
  btScalar best = BT_LARGE_FLOAT;
  btVector3 normal;
  // The side: the ray against the infinite cylinder, kept where it lies between the caps.
  btVector3 dp = d, op = o;
  dp[axis] = 0;
  op[axis] = 0;
  btScalar a = dp.length2();
  // `dp` has lost its part along the axis, so its squared length `a` is below 1 for a slanted ray
  // and must stay in the quadratic. Near 0 the ray runs parallel to the axis and can only enter
  // through a cap.
  if (a > btScalar(1e-12)) {
    btScalar b = op.dot(dp), k = op.length2() - r * r;
    btScalar disc = b * b - a * k;
    if (disc >= 0) {
      btScalar t = (-b - std::sqrt(disc)) / a;
      btScalar along = o[axis] + d[axis] * t;
      if (t >= 0 && along >= -h && along <= h) {
        best = t;
        normal = (op + dp * t).normalized();
      }
    }
  }
  // The caps are tested as whole spheres. A ray from outside crosses the capsule's surface before
  // it reaches the half of a sphere buried in the cylinder, so taking the smallest t discards
  // those hits.
  for (const btVector3& cap : {top, bottom}) {
    btScalar t;
    if (raySphere(cap, r, o, d, t) && t < best) {
      best = t;
      normal = (o + d * t - cap).normalized();
    }
  }
  if (best > maxT) return ExactRayResult::Miss;
  hit.t = best;
  hit.normal = normal;
  return ExactRayResult::Hit;
}

}  // namespace

ExactRayResult rayAgainstShape(const btCollisionShape& shape, const btVector3& origin, const btVector3& dir,
                               btScalar maxT, ShapeHit& hit) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return rayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), origin, dir, maxT, hit);
    case SPHERE_SHAPE_PROXYTYPE:
      return raySphereShape(static_cast<const btSphereShape&>(shape).getRadius(), origin, dir, maxT, hit);
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(shape);
      return rayCapsule(c.getUpAxis(), c.getRadius(), c.getHalfHeight(), origin, dir, maxT, hit);
    }
    default:
      return ExactRayResult::NotPrimitive;
  }
}

}  // namespace hs
