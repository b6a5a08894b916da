/*
 * Loads small scenes, acts on bodies through forces, velocities, transforms or added and removed
 * components, steps the engine, and compares the outcome with values worked out by hand. Exact
 * comparisons mark values the simulation must leave alone, while tolerances allow for stepwise
 * integration and settling contacts. Raycasts serve as a second witness: they show where a shape
 * really is in the physics world and which object and body own it, which a transform alone cannot.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

class RigidbodyTest : public PhysicsFixture {
protected:
  Rigidbody* rb(const char* path) { return at(path)->getComponent<Rigidbody>(); }
  glm::vec3 pos(const char* path) { return at(path)->transform().position(); }
};

TEST_F(RigidbodyTest, DynamicBoxFallsAndRestsOnTheGround) {
  scene({ground(), object("Box", {0, 3, 0}, {body(), box({1, 1, 1})})});
  steps(25);  // 0.5 s of free fall
  // Stepwise integration falls slightly further than the formula: 9.81 * 0.02 * 0.02 * (25 * 26 /
  // 2) is about 1.275 m against 1.226 m, so the 0.05 margin is nearly used up and should not be
  // tightened.
  EXPECT_NEAR(pos("/Box").y, 3.0f - 0.5f * 9.81f * 0.25f, 0.05f);
  steps(100);
  EXPECT_NEAR(pos("/Box").y, 0.5f, 0.01f);
  EXPECT_LT(glm::length(rb("/Box")->velocity()), 0.01f);
}

TEST_F(RigidbodyTest, KinematicBodyHoldsItsTransformAndPushesWithoutBeingPushed) {
  scene({ground(), object("Wall", {-3, 1, 0}, {body(1, true), box({1, 2, 4})}),
         object("Crate", {0, 2.5f, 0}, {body(50), box({1, 1, 1})})});
  steps(200);
  EXPECT_EQ(pos("/Wall"), glm::vec3(-3, 1, 0));  // gravity does not move it
  EXPECT_TRUE(rb("/Crate")->isSleeping());       // the wall wakes it
  // The wall sweeps through the crate's place by its transform.
  for (int i = 1; i <= 50; ++i) {
    at("/Wall")->transform().localPosition.x = -3.0f + 0.05f * i;
    steps(1);
    EXPECT_EQ(pos("/Wall").x, -3.0f + 0.05f * i);  // a 50 kg crate does not hold it back
  }
  // The wall ends at x = -0.5; half its width plus half the crate's adds 1 m, so the crate's
  // centre must be near 0.5 or beyond. The last 0.05 allows for some overlap in the contact.
  EXPECT_GT(pos("/Crate").x, -0.5f + 1.0f - 0.05f);  // pushed ahead of the wall's face
  EXPECT_NEAR(pos("/Crate").y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, MadeKinematicItStopsWhereItIsAndFallsAgainWhenReleased) {
  scene({ground(), object("Box", {0, 5, 0}, {body(), box({1, 1, 1})})});
  steps(20);
  rb("/Box")->setKinematic(true);
  // The box has been falling for 0.4 s and still had speed when it was switched; the exact
  // comparison below shows that none of that motion carries on.
  glm::vec3 held = pos("/Box");
  steps(30);
  EXPECT_EQ(pos("/Box"), held);
  EXPECT_TRUE(rb("/Box")->isKinematic());
  rb("/Box")->setKinematic(false);
  steps(10);
  // Starting from rest, 0.2 s of fall covers about 0.2 m, twice what is asked here.
  EXPECT_LT(pos("/Box").y, held.y - 0.1f);
}

// The two flags state the expected outcome for the velocities given, not what the constraints
// forbid. PositionX is pushed along x alone and so stays put, while PositionXOnly has the same
// constraint but is also pushed along z and moves.
struct FreezeCase {
  const char* name;
  int constraints;
  glm::vec3 velocity, angularVelocity;
  bool positionFixed, rotationFixed;
};

// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of its raw bytes.
void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.name; }

class FreezeTest : public RigidbodyTest, public ::testing::WithParamInterface<FreezeCase> {};

// In the air without gravity: the frozen axes keep their value whatever the body is given.
TEST_P(FreezeTest, FrozenAxesStay) {
  const FreezeCase& c = GetParam();
  json b = body();
  b["useGravity"] = false;
  b["constraints"] = c.constraints;
  scene({object("Box", {0, 5, 0}, {b, box({1, 1, 1})})});
  steps(1);
  rb("/Box")->setVelocity(c.velocity);
  rb("/Box")->setAngularVelocity(c.angularVelocity);
  steps(5);
  // The same values are given again as added velocity, so a constraint has to hold both when
  // velocity is assigned and when it is pushed. The free box covers about 2 * 0.1 + 4 * 0.4 = 1.8
  // m.
  rb("/Box")->addForce(c.velocity, ForceMode::VelocityChange);
  rb("/Box")->addTorque(c.angularVelocity, ForceMode::VelocityChange);
  steps(20);
  glm::vec3 moved = pos("/Box") - glm::vec3(0, 5, 0);
  glm::quat turn = at("/Box")->transform().rotation();
  if (c.positionFixed) EXPECT_LT(glm::length(moved), 1e-5f);
  else EXPECT_GT(glm::length(moved), 0.4f);
  // w is the cosine of half the turn, so 0.99 means about 16 degrees. The absolute value is needed
  // because a quaternion and its negative are the same rotation.
  if (c.rotationFixed) EXPECT_NEAR(std::abs(turn.w), 1.0f, 1e-6f);
  else EXPECT_LT(std::abs(turn.w), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, FreezeTest,
    ::testing::Values(FreezeCase{"Free", 0, {2, 0, 0}, {0, 2, 0}, false, false},
                      FreezeCase{"PositionX", RigidbodyConstraints::FreezePositionX, {2, 0, 0}, {}, true, true},
                      FreezeCase{"PositionXOnly", RigidbodyConstraints::FreezePositionX, {2, 0, 2}, {}, false, true},
                      FreezeCase{"Rotation", RigidbodyConstraints::FreezeRotation, {}, {3, 3, 3}, true, true},
                      FreezeCase{"RotationY", RigidbodyConstraints::FreezeRotationY, {}, {0, 3, 0}, true, true},
                      FreezeCase{"All", RigidbodyConstraints::FreezeAll, {2, 2, 2}, {3, 3, 3}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, BodiesComeAndGoAtRunTime) {
  scene({ground(), object("Bar", {0, 4, 0}, {box({2, 0.2f, 0.2f})})});
  steps(20);
  EXPECT_EQ(pos("/Bar").y, 4.0f);  // a collider without a body stays
  at("/Bar")->addComponent<Rigidbody>();
  steps(20);
  float falling = pos("/Bar").y;
  EXPECT_LT(falling, 3.5f);
  // Only the component is destroyed. The collider stays and must become static at the height it
  // has fallen to, not at the 4 m it was loaded at.
  destroy(rb("/Bar"));
  steps(20);
  EXPECT_NEAR(pos("/Bar").y, falling, 1e-6f);  // static again where it was
  at("/Bar")->addComponent<Rigidbody>();
  steps(120);
  EXPECT_NEAR(pos("/Bar").y, 0.1f, 0.01f);
}

TEST_F(RigidbodyTest, ChildCollidersFormOneBody) {
  // A dumbbell: the body's own object has no collider; two weights carry it.
  scene({ground(), object("Bell", {0, 2, 0}, {body()},
                          {object("Left", {-1, 0, 0}, {box({0.5f, 0.5f, 0.5f})}),
                           object("Right", {1, 0, 0}, {box({0.5f, 0.5f, 0.5f})})})});
  steps(100);
  // Each weight reaches 0.25 m below its centre, which is level with the Bell's origin.
  EXPECT_NEAR(pos("/Bell").y, 0.25f, 0.01f);
  EXPECT_NEAR(at("/Bell")->transform().up().y, 1.0f, 1e-3f);  // it lands level on both weights
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({1, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject(), at("/Bell/Right"));
  EXPECT_EQ(hit.rigidbody, rb("/Bell"));
}

TEST_F(RigidbodyTest, MovingAChildColliderMovesTheBodyShape) {
  scene({object("Crane", {0, 0, 0}, {body(1, true)}, {object("Arm", {2, 0, 0}, {box({1, 1, 1})})})});
  steps(1);
  RaycastHit hit;
  EXPECT_TRUE(Physics::raycast({2, 5, 0}, {0, -1, 0}, hit));
  // The body's own transform does not change here, so the step has to notice the child's new
  // offset. The ray at the old place makes sure no stale shape is left there.
  at("/Crane/Arm")->transform().localPosition = {-2, 0, 0};
  steps(1);
  EXPECT_FALSE(Physics::raycast({2, 5, 0}, {0, -1, 0}, hit));
  ASSERT_TRUE(Physics::raycast({-2, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject(), at("/Crane/Arm"));
}

TEST_F(RigidbodyTest, ForcesByMode) {
  json b = body(2.0f);
  b["useGravity"] = false;
  b["angularDrag"] = 0.0f;
  scene({object("Box", {0, 5, 0}, {b, box({1, 1, 1})})});
  steps(1);
  Rigidbody& r = *rb("/Box");
  r.addForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(r.velocity().x, 2.0f, 1e-5f);  // 4 N s on 2 kg
  r.addForce({0, 3, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(r.velocity().y, 3.0f, 1e-5f);
  // Clears the effect of the two pushes above, which acted at once without a step; the force below
  // only shows after one.
  r.setVelocity({0, 0, 0});
  r.addForce({0, 0, 10}, ForceMode::Force);  // for one step
  steps(1);
  EXPECT_NEAR(r.velocity().z, 10.0f / 2.0f * Time::fixedDeltaTime, 1e-5f);
  steps(1);
  EXPECT_NEAR(r.velocity().z, 10.0f / 2.0f * Time::fixedDeltaTime, 1e-5f);  // forces last one step
  // This mode leaves mass and inertia out, so the torque is the change in angular velocity itself.
  r.addTorque({0, 1, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(r.angularVelocity().y, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DragSlowsAndNoGravityFloats) {
  json b = body();
  b["useGravity"] = false;
  b["drag"] = 1.0f;
  scene({object("Box", {0, 5, 0}, {b, box({1, 1, 1})})});
  steps(1);
  rb("/Box")->setVelocity({1, 0, 0});
  steps(50);  // 1 s at drag 1: e^-1 of the speed is left
  EXPECT_NEAR(rb("/Box")->velocity().x, std::exp(-1.0f), 0.01f);
  EXPECT_EQ(pos("/Box").y, 5.0f);
}

// Most of a scene's bodies leaving in one frame (as an unload does) go in one
// batch: the rest stay in the world and simulate; nothing of the gone ones is
// hit or stepped.
TEST_F(RigidbodyTest, ManyBodiesLeavingAtOnceLeaveTheRestSimulated) {
  // Ten columns and four rows, 2 m apart, so the 1 m boxes fall without touching: i = 13 gives
  // (-3, 3, -1). i / 10 is an integer division and picks the row.
  auto place = [](int i) { return glm::vec3(i % 10 * 2.0f - 9, 3, i / 10 * 2.0f - 3); };
  json objects = json::array({ground()});
  for (int i = 0; i < 40; ++i) objects.push_back(object("Box" + std::to_string(i), place(i), {body(), box({1, 1, 1})}));
  scene(objects);
  steps(5);
  for (int i = 0; i < 40; ++i)
    if (i % 4 != 1) destroy(at("/Box" + std::to_string(i)));
  steps(100);
  btDiscreteDynamicsWorld& world = PhysicsWorld::get().dynamics();
  // The boxes with i % 4 == 1 remain: 1, 5, 9 up to 37, ten in all. The ground has no Rigidbody,
  // so it counts as a collision object but not as a body.
  EXPECT_EQ(world.getNonStaticRigidBodies().size(), 10);
  EXPECT_EQ(world.getNumCollisionObjects(), 11);  // and the ground
  EXPECT_EQ(PhysicsWorld::get().bodies().size(), 10u);
  for (int i = 0; i < 40; ++i) {
    RaycastHit hit;
    // Each ray starts at y = 10 above a box's starting place, so it must find the survivor there
    // or pass through to the ground.
    ASSERT_TRUE(Physics::raycast(place(i) + glm::vec3(0, 7, 0), {0, -1, 0}, hit));
    if (i % 4 == 1) {
      EXPECT_EQ(hit.gameObject(), at("/Box" + std::to_string(i)));
      EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);  // fell and rests on the ground
    } else {
      EXPECT_EQ(hit.gameObject(), at("/Ground")) << i;
    }
  }
}

TEST_F(RigidbodyTest, NothingOutlivesAReset) {
  scene({ground(), object("Box", {0, 1, 0}, {body(), box({1, 1, 1})})});
  steps(5);
  Engine::get().reset();
  scene({object("Probe", {0, 10, 0}, {box({1, 1, 1})})});
  steps(5);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject(), at("/Probe"));
  // Starts below the Probe and runs down through where the old box and ground were, so anything
  // left over from before the reset would be hit.
  EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(PhysicsWorld::get().bodies().size(), 0u);
}

}  // namespace
}  // namespace hs::test
