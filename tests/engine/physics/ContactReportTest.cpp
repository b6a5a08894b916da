#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;
using P = PhysicsFixture;
using Log = std::vector<std::string>;

// A static trigger "Zone" at the origin and a kinematic "Mover" that the
// rows move in and out by its transform (kinematic against static is a pair).
json zone() { return P::object("Zone", {0, 0, 0}, {P::box({2, 2, 2}, true), P::probe("zone")}); }
json mover(glm::vec3 at = {5, 0, 0}) {
  return P::object("Mover", at, {P::body(1, true), P::box({0.5f, 0.5f, 0.5f}), P::probe("mover")});
}

void steps(int n) { P::steps(n); }
GameObject* find(const char* path) { return SceneManager::findByPath(path); }
void place(const char* path, glm::vec3 p) { find(path)->transform().localPosition = p; }
template <class T>
T* part(const char* path) {
  return find(path)->getComponent<T>();
}

struct Row {
  const char* name;
  std::function<json()> objects;
  // Runs with the mover at rest outside for one step; steps as it likes.
  std::function<void()> play;
  Log expected;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class ContactReportTest : public PhysicsFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(ContactReportTest, Reports) {
  const Row& row = GetParam();
  scene(row.objects());
  steps(1);
  probeLog().clear();
  row.play();
  EXPECT_EQ(probeLog(), row.expected);
}

// Moves the mover into the zone and steps twice: enter, then stay.
void enterAndStay() {
  place("/Mover", {0, 0, 0});
  steps(2);
}

const Log kEnterStay = {"zone.enter(Mover)", "mover.enter(Zone)", "zone.stay(Mover)", "mover.stay(Zone)"};

Log with(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Row kRows[] = {
    {"MovesInStaysAndLeaves",
     [] {
       return json{zone(), mover()};
     },
     [] {
       enterAndStay();
       place("/Mover", {5, 0, 0});
       steps(2);
     },
     with(kEnterStay, {"zone.exit(Mover)", "mover.exit(Zone)"})},
    {"ColliderDisabledInsideExitsToBothSides",
     [] {
       return json{zone(), mover()};
     },
     [] {
       enterAndStay();
       part<BoxCollider>("/Mover")->setEnabled(false);
       steps(2);
     },
     with(kEnterStay, {"zone.exit(Mover)", "mover.exit(Zone)"})},
    {"ObjectDeactivatedInsideExitsToTheOtherSide",
     [] {
       return json{zone(), mover()};
     },
     [] {
       enterAndStay();
       find("/Mover")->setActive(false);
       steps(2);
     },
     with(kEnterStay, {"zone.exit(Mover)"})},
    {"TriggerDeactivatedExitsToTheOccupant",
     [] {
       return json{zone(), mover()};
     },
     [] {
       enterAndStay();
       find("/Zone")->setActive(false);
       steps(2);
     },
     with(kEnterStay, {"mover.exit(Zone)"})},
    {"ObjectDestroyedInsideIsNeverReported",
     [] {
       return json{zone(), mover()};
     },
     [] {
       enterAndStay();
       destroy(find("/Mover"));
       steps(2);
     },
     kEnterStay},
    {"ColliderDestroyedInsideIsNeverReported",
     [] {
       return json{zone(), mover()};
     },
     [] {
       enterAndStay();
       destroy(part<BoxCollider>("/Mover"));
       steps(2);
     },
     kEnterStay},
    {"SceneUnloadIsSilent",
     [] {
       return json{zone(), mover()};
     },
     [] {
       enterAndStay();
       SceneManager::unloadAll();
       steps(2);
     },
     kEnterStay},
    {"TriggerFlagClearedInsideExitsAndNothingFollows",
     [] {
       return json{zone(), mover()};
     },
     [] {
       enterAndStay();
       part<BoxCollider>("/Zone")->setTrigger(false);  // kinematic against static solid: no pair
       steps(2);
     },
     with(kEnterStay, {"zone.exit(Mover)", "mover.exit(Zone)"})},
    {"ReenabledInsideExitsThenEntersAgain",
     [] {
       return json{zone(), mover()};
     },
     [] {
       enterAndStay();
       part<BoxCollider>("/Mover")->setEnabled(false);
       part<BoxCollider>("/Mover")->setEnabled(true);
       steps(1);
     },
     with(kEnterStay, {"zone.exit(Mover)", "mover.exit(Zone)", "zone.enter(Mover)", "mover.enter(Zone)"})},
    {"BodyRemovedInsideLeavesTwoStaticsThatExit",
     [] {
       return json{zone(), mover()};
     },
     [] {
       enterAndStay();
       destroy(part<Rigidbody>("/Mover"));
       steps(2);
     },
     with(kEnterStay, {"zone.exit(Mover)", "mover.exit(Zone)"})},
    {"DisabledComponentsHearNothing",
     [] {
       return json{zone(), mover()};
     },
     [] {
       part<PhysicsProbe>("/Zone")->setEnabled(false);
       enterAndStay();
     },
     {"mover.enter(Zone)", "mover.stay(Zone)"}},
    {"StaticColliderInStaticTriggerNeverPairs",
     [] {
       return json{zone(), P::object("Wall", {0.5f, 0, 0}, {P::box({1, 1, 1}), P::probe("wall")})};
     },
     [] { steps(2); },
     {}},
    {"TriggerOnKinematicBodyMeetsStaticSolid",
     [] {
       return json{P::object("Wall", {0, 0, 0}, {P::box({1, 1, 1}), P::probe("wall")}),
                   P::object("Sensor", {5, 0, 0}, {P::body(1, true), P::box({1, 1, 1}, true), P::probe("sensor")})};
     },
     [] {
       place("/Sensor", {0.5f, 0, 0});
       steps(1);
     },
     {"sensor.enter(Wall)", "wall.enter(Sensor)"}},
    {"ChildColliderReportsToItsObjectAndItsBody",
     [] {
       return json{zone(),
                   P::object("Cart", {5, 0, 0}, {P::body(1, true), P::probe("cart")},
                             {P::object("Part", {0, 0, 0.5f}, {P::box({0.5f, 0.5f, 0.5f}), P::probe("part")})})};
     },
     [] {
       place("/Cart", {0, 0, 0});
       steps(1);
     },
     {"zone.enter(Part)", "part.enter(Zone)", "cart.enter(Zone)"}},
    {"EachColliderOfABodyIsItsOwnPair",
     [] {
       return json{zone(), P::object("Cart", {5, 0, 0}, {P::body(1, true)},
                                     {P::object("Front", {0, 0, 0.5f}, {P::box({0.5f, 0.5f, 0.5f})}),
                                      P::object("Back", {0, 0, -0.5f}, {P::box({0.5f, 0.5f, 0.5f})})})};
     },
     [] {
       place("/Cart", {0, 0, 0});
       steps(1);
     },
     {"zone.enter(Front)", "zone.enter(Back)"}},
    {"DeactivatingInsideAnEnterCallbackSkipsItsOtherReports",
     [] {
       json z = zone();
       z["components"].push_back({{"type", "DeactivateOnEnter"}});
       return json{z, mover()};
     },
     [] {
       place("/Mover", {0, 0, 0});
       steps(2);
     },
     {"zone.enter(Mover)", "mover.enter(Zone)", "mover.exit(Zone)"}},
    {"DroppedBoxCollidesOnceWithTheGround",
     [] {
       return json{P::object("Ground", {0, -0.5f, 0}, {P::box({10, 1, 10}), P::probe("ground")}),
                   P::object("Box", {0, 1, 0}, {P::body(), P::box({1, 1, 1}), P::probe("box")})};
     },
     [] { steps(60); },
     {"ground.collision(Box)", "box.collision(Ground)"}},
    {"KinematicOnStaticSolidIsNoCollision",
     [] {
       return json{P::object("Ground", {0, -0.5f, 0}, {P::box({10, 1, 10}), P::probe("ground")}),
                   P::object("Slab", {0, 3, 0}, {P::body(1, true), P::box({1, 1, 1}), P::probe("slab")})};
     },
     [] {
       place("/Slab", {0, 0.2f, 0});
       steps(3);
     },
     {}},
};

// Deactivates its own object when something enters it.
class DeactivateOnEnter : public Component {
public:
  void onTriggerEnter(Collider&) override { gameObject()->setActive(false); }
};
const bool registered = describe<DeactivateOnEnter>("DeactivateOnEnter").done();

INSTANTIATE_TEST_SUITE_P(Rules, ContactReportTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

class ContactTimingTest : public PhysicsFixture {};

// The enter comes in the very step whose end pose overlaps, not a step later.
TEST_F(ContactTimingTest, KinematicEntersInTheStepItFirstOverlaps) {
  scene({zone(), mover({2.0f, 0, 0})});
  steps(1);
  for (int i = 1; i <= 10; ++i) {
    float x = 2.0f - 0.1f * i;
    place("/Mover", {x, 0, 0});
    steps(1);
    bool overlapping = x - 0.25f < 1.0f;  // half sizes 0.25 and 1
    bool entered = std::find(probeLog().begin(), probeLog().end(), "zone.enter(Mover)") != probeLog().end();
    EXPECT_EQ(entered, overlapping) << "at x = " << x;
  }
}

// A cutter head switched on while it already touches a rock's pieces: every
// piece it touches enters at once, and so does each it reaches as it drives on.
TEST_F(ContactTimingTest, ATriggerSwitchedOnInsideKinematicBodiesEntersThemAll) {
  json head = P::box({1.7f, 1.7f, 1.7f}, true);
  head["enabled"] = false;
  json pieces = json::array();
  for (int i = 0; i < 3; ++i)
    pieces.push_back(
        P::object("Piece" + std::to_string(i), {0, 0, 0.9f * i}, {P::body(1, true), P::box({0.9f, 0.9f, 0.9f})}));
  scene({P::ground(),
         P::object("Cutter", {0, 0.5f, -2.2f}, {P::body(1000), P::box({1, 1, 1})},
                   {P::object("Head", {0, 0.8f, 1.6f}, {head, P::probe("head")})}),
         P::object("Rock", {0, 1, 0}, {}, pieces)});
  steps(30);
  find("/Cutter/Head")->getComponent<BoxCollider>()->setEnabled(true);
  steps(1);
  EXPECT_EQ(probeLog(), (Log{"head.enter(Piece0)"}));
  probeLog().clear();
  for (int i = 0; i < 20; ++i) {
    find("/Cutter")->getComponent<Rigidbody>()->setVelocity({0, 0, 2.0f});
    steps(1);
  }
  EXPECT_NE(std::find(probeLog().begin(), probeLog().end(), "head.enter(Piece1)"), probeLog().end());
}

// Moves "/Loose" under "/Carrier" when something enters its own trigger.
class AdoptOnEnter : public Component {
public:
  void onTriggerEnter(Collider&) override { find("/Loose")->setParent(find("/Carrier")); }
};
const bool adoptRegistered = describe<AdoptOnEnter>("AdoptOnEnter").done();

// A listener re-parents a zone under a body in the middle of a step's reports:
// that zone's own report, later in the same step, reaches the body's object.
TEST_F(ContactTimingTest, AZoneMovedUnderABodyDuringReportsIsHeardByThatBody) {
  scene({P::object("Zone", {0, 0, 0}, {P::box({2, 2, 2}, true), P::probe("zone"), {{"type", "AdoptOnEnter"}}}),
         P::object("Loose", {0, 0, 0}, {P::box({2, 2, 2}, true)}),
         P::object("Carrier", {0, 10, 0}, {P::body(1, true), P::probe("carrier")}), mover()});
  steps(1);
  probeLog().clear();
  place("/Mover", {0, 0, 0});
  steps(1);
  EXPECT_EQ(probeLog(), (Log{"zone.enter(Mover)", "mover.enter(Zone)", "carrier.enter(Mover)", "mover.enter(Loose)"}));
}

TEST_F(ContactTimingTest, FallingBodyEntersInTheStepItReachesTheVolume) {
  scene({P::object("Pool", {0, 0, 0}, {P::box({4, 2, 4}, true), P::probe("pool")}),
         P::object("Ball", {0, 4, 0}, {P::body(), json{{"type", "SphereCollider"}, {"radius", 0.5f}}})});
  bool seen = false;
  for (int i = 0; i < 60 && !seen; ++i) {
    steps(1);
    float bottom = find("/Ball")->transform().position().y - 0.5f;
    seen = !probeLog().empty();
    EXPECT_EQ(seen, bottom < 1.0f) << "step " << i << ", bottom at " << bottom;
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(probeLog(), Log{"pool.enter(Ball)"});
}

TEST_F(ContactTimingTest, CollisionDescribesTheOtherSide) {
  scene({P::object("Ground", {0, -0.5f, 0}, {P::box({10, 1, 10}), P::probe("ground")}),
         P::object("Crate", {0, 2, 0}, {P::body(2.0f), P::probe("crate")},
                   {P::object("Lid", {0, 0, 0}, {P::box({1, 1, 1})})})});
  steps(60);
  // The crate's body object hears its child's collision.
  ASSERT_EQ(probeLog(), (Log{"ground.collision(Lid)", "crate.collision(Ground)"}));
  const Collision& onCrate = part<PhysicsProbe>("/Crate")->last;
  EXPECT_EQ(onCrate.gameObject, find("/Ground"));
  EXPECT_EQ(onCrate.rigidbody, nullptr);
  EXPECT_NEAR(onCrate.normal.y, 1.0f, 1e-3f);  // from the ground toward the crate
  EXPECT_NEAR(onCrate.point.y, 0.0f, 0.05f);
  EXPECT_LT(onCrate.relativeVelocity.y, -4.0f);  // it hit the ground at about 5.9 m/s
  const Collision& onGround = part<PhysicsProbe>("/Ground")->last;
  EXPECT_EQ(onGround.gameObject, find("/Crate"));  // the body's object, not the child's
  EXPECT_EQ(onGround.collider, find("/Crate/Lid")->getComponent<Collider>());
  EXPECT_EQ(onGround.rigidbody, part<Rigidbody>("/Crate"));
  EXPECT_NEAR(onGround.normal.y, -1.0f, 1e-3f);
  EXPECT_GT(onGround.relativeVelocity.y, 4.0f);
}

}  // namespace
}  // namespace hs::test
