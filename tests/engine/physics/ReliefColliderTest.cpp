#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/ReliefCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

// A relief whose flat area lies at y = 0 (its box is centred 10 m up), and
// a ball dropped onto the rising ground beyond it.
class ReliefColliderTest : public PhysicsFixture {
protected:
  static json relief() {
    return {{"type", "ReliefCollider"},
            {"size", {300, 20, 300}},
            {"params", {{"flatX", 60}, {"flatZ", 60}, {"margin", 40}, {"seed", 2}, {"cells", 60}}}};
  }
  Relief shape() { return at("/Ground")->getComponent<ReliefCollider>()->relief(); }
};

// A ray down meets the ground at the relief's height, flat in the middle and
// on the hills beyond, within what the cells' straight edges allow.
TEST_F(ReliefColliderTest, RaysMeetTheGroundAtTheReliefsHeight) {
  scene({object("Ground", {0, 10, 0}, {relief()})});
  Relief r = shape();
  struct Spot {
    float x, z;
  };
  for (Spot s : {Spot{0, 0}, Spot{30, -40}, Spot{0, 110}, Spot{-95, 20}, Spot{120, -130}, Spot{-70, -75}}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({s.x, 50, s.z}, {0, -1, 0}, 100.0f, Physics::AllLayers, hit)) << s.x << ", " << s.z;
    EXPECT_NEAR(hit.point.y, r.heightAt(s.x, s.z), 0.3f) << s.x << ", " << s.z;
    EXPECT_GT(hit.normal.y, 0.8f);
  }
}

// Above the ground nothing is in the way: a camera's line from a machine
// up and back over the flat meets no relief.
TEST_F(ReliefColliderTest, NothingAboveTheGroundIsHit) {
  json big = {{"type", "ReliefCollider"},
              {"size", {700, 28, 700}},
              {"params", {{"flatX", 130}, {"flatZ", 130}, {"margin", 90}, {"seed", 22}, {"cells", 72}}}};
  scene({object("Ground", {0, 13.95f, 0}, {big})});
  for (float a = 0; a < 6.28f; a += 0.2f)
    for (float up : {0.1f, 0.5f, 1.0f}) {
      glm::vec3 dir(std::cos(a), up, std::sin(a));
      RaycastHit hit;
      bool any = Physics::raycast({-72, 2, -80}, dir, 25.0f, Physics::AllLayers, hit);
      EXPECT_FALSE(any) << dir.x << ", " << dir.y << ", " << dir.z << " hit at " << hit.distance;
    }
}

// Real contact: a ball dropped on the slope comes to rest on it, rolled
// down toward the flat, never through it.
TEST_F(ReliefColliderTest, ABallRestsOnTheSlopeAndNeverFallsThrough) {
  json ball = object("Ball", {0, 30, 110}, {body(50), {{"type", "SphereCollider"}, {"radius", 0.5}}});
  scene({object("Ground", {0, 10, 0}, {relief()}), ball});
  Relief r = shape();
  for (int i = 0; i < 50 * 8; ++i) {
    steps(1);
    glm::vec3 p = at("/Ball")->transform().position();
    ASSERT_GT(p.y, r.heightAt(p.x, p.z) + 0.2f) << "through the ground at step " << i;
  }
  glm::vec3 p = at("/Ball")->transform().position();
  EXPECT_NEAR(p.y, r.heightAt(p.x, p.z) + 0.5f, 0.35f);
}

}  // namespace
}  // namespace hs::test
