/*
 * Casts rays straight down through stacked boxes and checks which collider answers, so a wrong
 * mask, length or trigger rule shows up as the wrong object. SetUp builds the column anew for each
 * test, and first() reduces a query to a name; tests that need the distance, normal or body call
 * the raycast directly. No test here calls steps(), so queries have to reflect the scene as it was
 * just loaded or edited.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

json onLayer(json object, int layer) {
  object["layer"] = layer;
  return object;
}

// Down the Y axis from y = 10: a trigger at 8, a near wall (layer 8) at 6, a
// far wall (layer 9) at 4, the ground (layer 0) at 0.
class RaycastTest : public PhysicsFixture {
protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    scene({object("Ground", {0, -0.5f, 0}, {box({10, 1, 10})}), onLayer(object("Near", {0, 6, 0}, {box({1, 1, 1})}), 8),
           onLayer(object("Far", {0, 4, 0}, {box({1, 1, 1})}), 9), object("Zone", {0, 8, 0}, {box({1, 1, 1}, true)})});
  }
  static std::string first(int mask, float maxDistance = 100.0f, bool triggers = false) {
    RaycastHit hit;
    if (!Physics::raycast({0, 10, 0}, {0, -1, 0}, maxDistance, mask, hit, triggers)) return "none";
    return hit.gameObject()->name;
  }
};

TEST_F(RaycastTest, LayerMaskPicksWhatTheRaySees) {
  EXPECT_EQ(first(Physics::AllLayers), "Near");
  EXPECT_EQ(first(Physics::layerMask({9})), "Far");
  EXPECT_EQ(first(Physics::layerMask({8})), "Near");
  EXPECT_EQ(first(Physics::layerMask({0})), "Ground");
  // With two layers in the mask the nearer box wins: Far's top at 4.5 comes before the ground at
  // 0.
  EXPECT_EQ(first(Physics::layerMask({0, 9})), "Far");
  EXPECT_EQ(first(0), "none");
}

TEST_F(RaycastTest, TriggersOnlyWhenAsked) {
  EXPECT_EQ(first(Physics::AllLayers, 100.0f, true), "Zone");
  EXPECT_EQ(first(Physics::AllLayers, 100.0f, false), "Near");
}

TEST_F(RaycastTest, LengthLimitsTheRayAndTheHitIsMeasured) {
  EXPECT_EQ(first(Physics::layerMask({9}), 5.4f), "none");  // Far's top is 5.5 away
  RaycastHit hit;
  // The direction has length 2, but distances must still be in metres: 10 - 4.5 = 5.5. Measured in
  // units of the direction it would read 2.75.
  ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -2, 0}, 5.6f, Physics::layerMask({9}), hit));
  EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(RaycastTest, DefaultMaskSkipsIgnoreRaycastLayer) {
  at("/Near")->layer = Physics::IgnoreRaycastLayer;
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject(), at("/Far"));
}

TEST_F(RaycastTest, LayersArePerColliderInsideOneBody) {
  scene({object("Stack", {5, 0, 0}, {body(1, true)},
                {onLayer(object("Top", {0, 3, 0}, {box({1, 1, 1})}), 8),
                 onLayer(object("Bottom", {0, 1, 0}, {box({1, 1, 1})}), 9)})});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({5, 10, 0}, {0, -1, 0}, 20.0f, Physics::layerMask({9}), hit));
  // The ray meets Top first, so reaching Bottom shows that the mask is tested against each child's
  // layer, not once for the whole body.
  EXPECT_EQ(hit.gameObject(), at("/Stack/Bottom"));
  EXPECT_EQ(hit.rigidbody, at("/Stack")->getComponent<Rigidbody>());
}

// Without a step in between: colliders added or removed since count at once.
TEST_F(RaycastTest, SeesWhatWasAddedAndNotWhatWasRemoved) {
  destroy(at("/Near"));
  EXPECT_EQ(first(Physics::AllLayers), "Far");
  GameObject* lid = SceneManager::activeScene()->addRoot(std::make_unique<GameObject>("Lid"));
  lid->transform().localPosition = {0, 7, 0};
  lid->addComponent<BoxCollider>();
  EXPECT_EQ(first(Physics::AllLayers), "Lid");
  // Disabling must take the collider out of queries just as destroying Near's object did.
  lid->getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_EQ(first(Physics::AllLayers), "Far");
}

}  // namespace
}  // namespace hs::test
