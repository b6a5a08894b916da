// The closed-form ray tests against Bullet's own ray test of the same shapes:
// the same hits, at the same distances, with normals facing the ray.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/physics/ExactRay.h"

namespace hs {
namespace {

struct Case {
  const char* name;
  std::unique_ptr<btCollisionShape> shape;
};

std::vector<Case> shapes() {
  std::vector<Case> out;
  auto thinBox = std::make_unique<btBoxShape>(btVector3(2.0f, 0.05f, 1.0f));
  thinBox->setMargin(0.0125f);
  out.push_back({"box", std::make_unique<btBoxShape>(btVector3(0.5f, 1.5f, 0.8f))});
  out.push_back({"thin box", std::move(thinBox)});
  out.push_back({"sphere", std::make_unique<btSphereShape>(0.7f)});
  out.push_back({"capsule Y", std::make_unique<btCapsuleShape>(0.4f, 1.2f)});
  out.push_back({"capsule X", std::make_unique<btCapsuleShapeX>(0.3f, 2.0f)});
  out.push_back({"capsule Z", std::make_unique<btCapsuleShapeZ>(0.5f, 0.4f)});
  return out;
}

// Bullet's answer for a ray from `o` along unit `d` up to `reach`, in the shape's frame.
bool bulletRay(const btCollisionShape& shape, const btVector3& o, const btVector3& d, btScalar reach, btScalar& t,
               btVector3& normal) {
  btCollisionObject object;
  object.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  btVector3 to = o + d * reach;
  btCollisionWorld::ClosestRayResultCallback cb(o, to);
  btTransform identity = btTransform::getIdentity();
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), o),
                                  btTransform(btQuaternion::getIdentity(), to), &object, &shape, identity, cb);
  if (!cb.hasHit()) return false;
  t = cb.m_closestHitFraction * reach;
  normal = cb.m_hitNormalWorld;
  return true;
}

TEST(ExactRay, AgreesWithBulletOnRandomRaysFromOutside) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  for (Case& c : shapes()) {
    int hits = 0, disagreements = 0;
    for (int i = 0; i < 4000; ++i) {
      btVector3 o(unit(rng) * 4, unit(rng) * 4, unit(rng) * 4);
      btVector3 aim(unit(rng) * 1.5f, unit(rng) * 1.5f, unit(rng) * 1.5f);
      if ((aim - o).length() < 1e-3f) continue;
      btVector3 d = (aim - o).normalized();
      btScalar reach = 3.0f + 6.0f * (unit(rng) + 1.0f) / 2.0f;
      btScalar tb = 0;
      btVector3 nb(0, 0, 0);
      bool bullet = bulletRay(*c.shape, o, d, reach, tb, nb);
      ShapeHit mine;
      ExactRayResult r = rayAgainstShape(*c.shape, o, d, reach, mine);
      ASSERT_NE(r, ExactRayResult::NotPrimitive) << c.name;
      bool exact = r == ExactRayResult::Hit;
      // Bullet stops its cast within a small tolerance, so rays that graze an
      // edge or start right at the surface may go either way.
      if (bullet != exact) {
        ++disagreements;
        continue;
      }
      if (!exact) continue;
      ++hits;
      // Bullet's cast stops once it is within 1 cm of the surface (its
      // squared-distance epsilon of 1e-4), measured along the normal.
      EXPECT_NEAR((mine.t - tb) * std::abs(mine.normal.dot(d)), 0.0f, 0.011f) << c.name << " ray " << i;
      EXPECT_NEAR(mine.normal.length(), 1.0f, 1e-4f) << c.name;
      EXPECT_LT(mine.normal.dot(d), 1e-4f) << c.name << ": the normal faces the ray";
      if (c.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        // Bullet's normal near an edge is the direction it stopped in; ours
        // is the face the ray enters through, and the hit lies on that face.
        auto half = static_cast<btBoxShape&>(*c.shape).getHalfExtentsWithMargin();
        int axis = mine.normal.absolute().maxAxis();
        EXPECT_NEAR((o + d * mine.t)[axis] * mine.normal[axis], half[axis], 1e-3f) << c.name << " ray " << i;
      } else {
        EXPECT_GT(mine.normal.dot(nb), 0.9f) << c.name << " ray " << i;
      }
    }
    EXPECT_GT(hits, 300) << c.name << ": the rays are aimed at the shape";
    EXPECT_LT(disagreements, 40) << c.name << ": at most 1% of the rays, those within Bullet's 1 cm of an edge";
  }
}

TEST(ExactRay, RaysStartingInsideOrPointingAwayOrTooShortMiss) {
  for (Case& c : shapes()) {
    ShapeHit hit;
    EXPECT_EQ(rayAgainstShape(*c.shape, btVector3(0, 0, 0), btVector3(0, 1, 0), 10, hit), ExactRayResult::Miss)
        << c.name << " from inside";
    EXPECT_EQ(rayAgainstShape(*c.shape, btVector3(0, 5, 0), btVector3(0, 1, 0), 10, hit), ExactRayResult::Miss)
        << c.name << " pointing away";
    EXPECT_EQ(rayAgainstShape(*c.shape, btVector3(0, 5, 0), btVector3(0, -1, 0), 1, hit), ExactRayResult::Miss)
        << c.name << " too short";
    EXPECT_EQ(rayAgainstShape(*c.shape, btVector3(0, 5, 0), btVector3(0, -1, 0), 10, hit), ExactRayResult::Hit)
        << c.name << " straight down onto it";
  }
}

TEST(ExactRay, OtherShapesAreLeftToBullet) {
  btCylinderShape cylinder(btVector3(1, 1, 1));
  btCompoundShape compound;
  ShapeHit hit;
  EXPECT_EQ(rayAgainstShape(cylinder, btVector3(0, 5, 0), btVector3(0, -1, 0), 10, hit), ExactRayResult::NotPrimitive);
  EXPECT_EQ(rayAgainstShape(compound, btVector3(0, 5, 0), btVector3(0, -1, 0), 10, hit), ExactRayResult::NotPrimitive);
}

}  // namespace
}  // namespace hs
