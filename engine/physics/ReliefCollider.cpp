/*
 * Turns a Relief's height grid into a Bullet height field. The setters only store their value and
 * report a changed shape; createShape() derives the relief afresh from both values, so it depends
 * on no cached grid.
 */
#include "engine/physics/ReliefCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Describe.h"

namespace hs {
namespace {

const bool registered = describe<ReliefCollider>("ReliefCollider")
                            .base<Collider>()
                            .property("size", &ReliefCollider::size, &ReliefCollider::setSize)
                            .property("params", &ReliefCollider::params, &ReliefCollider::setParams)
                            .done();

// Bullet reads a height field's samples in place: the shape keeps its own.
struct Samples {
  std::vector<float> heights;
};
// Samples must stay the first base: it is built before the Bullet shape that takes the pointer to
// its heights, and destroyed after it.
class OwnedHeightField : private Samples, public btHeightfieldTerrainShape {
public:
  OwnedHeightField(int n, std::vector<float> h, float half)
      : Samples{std::move(h)},
        btHeightfieldTerrainShape(n, n, heights.data(), 1.0f, -half, half, 1, PHY_FLOAT, false) {}
};

}  // namespace

void ReliefCollider::setSize(glm::vec3 size) {
  size_ = size;
  shapeChanged();
}

void ReliefCollider::setParams(std::map<std::string, float> params) {
  params_ = std::move(params);
  shapeChanged();
}

std::unique_ptr<btCollisionShape> ReliefCollider::createShape(const glm::vec3& scale) const {
  Relief r = relief();
  int n = r.cells + 1;
  std::vector<float> heights = r.gridHeights();
  float half = 0.5f * r.size.y;
  // With size.y = 20, heights from 0 to 20 become -10 to 10, matching the limits given to the
  // shape.
  for (float& h : heights) h -= half;
  // Bullet centres the field between the heights it is told of: the mesh's box.
  auto shape = std::make_unique<OwnedHeightField>(n, std::move(heights), half);
  // Samples lie one unit apart, so X and Z scale by the cell size: cells of 4 under an object
  // scale of -2 give 8. Heights are already in length units and take only the object's scale.
  shape->setLocalScaling(
      btVector3(r.cellSize(0) * std::abs(scale.x), std::abs(scale.y), r.cellSize(2) * std::abs(scale.z)));
  return shape;
}

}  // namespace hs
