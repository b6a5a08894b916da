#pragma once
#include "engine/physics/BulletMath.h"

namespace hs {

// Closed-form ray tests against the primitive shapes the colliders build
// (box, sphere, capsule). Bullet runs an iterative convex cast for each of
// these; a wheel's ray in every substep makes that the dearest part of a
// frame. The ray is in the shape's own frame, `dir` of unit length, and hits
// count from 0 to `maxT`. A ray that starts inside a shape does not hit it
// (as Bullet's casts report nothing there).
struct ShapeHit {
  btScalar t = 0;
  btVector3 normal{0, 0, 0};  // in the shape's frame, facing the ray
};

enum class ExactRayResult { Miss, Hit, NotPrimitive };

ExactRayResult rayAgainstShape(const btCollisionShape& shape, const btVector3& origin, const btVector3& dir,
                               btScalar maxT, ShapeHit& hit);

}  // namespace hs
