#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/SceneManager.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;
using P = PhysicsFixture;
using Log = std::vector<std::string>;

GameObject* find(const char* path) { return SceneManager::findByPath(path); }
Rigidbody* bodyOf(const char* path) { return find(path)->getComponent<Rigidbody>(); }

// Steps until every dynamic body has fallen asleep; false if one never does.
bool settle() {
  for (int i = 0; i < 600; ++i) {
    P::steps(1);
    bool allAsleep = true;
    for (Rigidbody* rb : SceneManager::findObjectsOfType<Rigidbody>())
      allAsleep = allAsleep && (rb->isKinematic() || rb->isSleeping());
    if (allAsleep) return true;
  }
  return false;
}

json sphere(float radius) { return {{"type", "SphereCollider"}, {"radius", radius}}; }
json hidden(json object) {
  object["active"] = false;
  return object;
}
// A box and a ball resting on the ground, each 1 m across.
json restingBox() { return P::object("Stone", {0, 0.5f, 0}, {P::body(), P::box({1, 1, 1}), P::probe("stone")}); }
json restingBall() { return P::object("Stone", {0, 0.5f, 0}, {P::body(), sphere(0.5f), P::probe("stone")}); }
json zoneAt(glm::vec3 at) { return P::object("Zone", at, {P::box({2, 2, 2}, true), P::probe("zone")}); }

struct Row {
  const char* name;
  std::function<json()> objects;
  std::function<void()> play;  // runs once every body sleeps
  Log expected;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class SleepingContactTest : public PhysicsFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(SleepingContactTest, Reports) {
  const Row& row = GetParam();
  scene(row.objects());
  ASSERT_TRUE(settle());
  probeLog().clear();
  row.play();
  EXPECT_EQ(probeLog(), row.expected);
}

Log with(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Log kZoneEnterStay = {"zone.enter(Stone)", "stone.enter(Zone)", "zone.stay(Stone)", "stone.stay(Zone)"};

// A bed body with a trigger "Hold" above its deck and a stone resting inside it.
json loadedBed() {
  json hold = P::object("Hold", {0, 0.75f, 0}, {P::box({2, 1, 2}, true), P::probe("hold")});
  return json{P::ground(), P::object("Bed", {0, 0.25f, 0}, {P::body(4), P::box({2, 0.5f, 2})}, {hold}),
              P::object("Stone", {0, 1.0f, 0}, {P::body(), P::box({1, 1, 1})})};
}

// A sleeping bed whose trigger, turned 45 degrees, has a wall in its bounds but
// not in its shape: the broadphase pair exists before anything touches.
json bedBesideAWall() {
  json sensor = P::object("Sensor", {0, 1, 0}, {P::box({2, 1, 2}, true), P::probe("sensor")});
  sensor["rotation"] = {0, 45, 0};
  return json{P::ground(), P::object("Bed", {0, 0.25f, 0}, {P::body(4), P::box({2, 0.5f, 2})}, {sensor}),
              P::object("Wall", {1.1f, 1.25f, 1.1f}, {P::box({0.2f, 0.2f, 0.2f})})};
}

const Row kRows[] = {
    {"ZoneSwitchedOnOverASleepingBox",
     [] {
       return json{P::ground(), restingBox(), hidden(zoneAt({0, 0.5f, 0}))};
     },
     [] {
       find("/Zone")->setActive(true);
       P::steps(2);
     },
     kZoneEnterStay},
    {"ZoneSwitchedOnOverASleepingBall",
     [] {
       return json{P::ground(), restingBall(), hidden(zoneAt({0, 0.5f, 0}))};
     },
     [] {
       find("/Zone")->setActive(true);
       P::steps(2);
     },
     kZoneEnterStay},
    {"SleeperInALateZoneLeavesWhenTeleported",
     [] {
       return json{P::ground(), restingBox(), hidden(zoneAt({0, 0.5f, 0}))};
     },
     [] {
       find("/Zone")->setActive(true);
       P::steps(1);
       find("/Stone")->transform().setPosition({6, 0.5f, 0});
       P::steps(1);
     },
     {"zone.enter(Stone)", "stone.enter(Zone)", "zone.exit(Stone)", "stone.exit(Zone)"}},
    {"SleepingBoxTeleportedIntoAZone",
     [] {
       return json{P::ground(), restingBox(), zoneAt({6, 0.5f, 0})};
     },
     [] {
       find("/Stone")->transform().setPosition({6, 0.5f, 0});
       P::steps(2);
     },
     kZoneEnterStay},
    {"StaticZoneMovedOverASleeperAndAway",
     [] {
       return json{P::ground(), restingBox(), zoneAt({6, 0.5f, 0})};
     },
     [] {
       find("/Zone")->transform().localPosition = {0, 0.5f, 0};
       P::steps(2);
       find("/Zone")->transform().localPosition = {6, 0.5f, 0};
       P::steps(1);
     },
     with(kZoneEnterStay, {"zone.exit(Stone)", "stone.exit(Zone)"})},
    {"TriggerMovedOnItsSleepingBodyMeetsAWall",
     [] { return bedBesideAWall(); },
     [] {
       find("/Bed/Sensor")->transform().localPosition = {0.5f, 1, 0.5f};
       P::steps(2);
     },
     {"sensor.enter(Wall)", "sensor.stay(Wall)"}},
    {"TwoSleepersThatStayPutKeepStaying",
     [] { return loadedBed(); },
     [] { P::steps(3); },
     {"hold.stay(Stone)", "hold.stay(Stone)", "hold.stay(Stone)"}},
};

INSTANTIATE_TEST_SUITE_P(Sleep, SleepingContactTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

class SleepingBodyTest : public PhysicsFixture {};

// A stone dropped into the hold of a bed that is asleep: enter, then stays, never an exit.
TEST_F(SleepingBodyTest, TriggerOnASleepingBodyHearsWhatFallsIn) {
  json objects = loadedBed();
  objects[2] = hidden(P::object("Stone", {0, 3.0f, 0}, {P::body(), P::box({1, 1, 1})}));
  scene(objects);
  ASSERT_TRUE(settle());
  ASSERT_TRUE(bodyOf("/Bed")->isSleeping());
  probeLog().clear();
  find("/Stone")->setActive(true);
  ASSERT_TRUE(settle());
  P::steps(5);
  ASSERT_FALSE(probeLog().empty());
  EXPECT_EQ(probeLog().front(), "hold.enter(Stone)");
  EXPECT_EQ(std::count(probeLog().begin(), probeLog().end(), "hold.stay(Stone)"), long(probeLog().size()) - 1);
}

// Whatever rests on a support that a transform takes away falls, whether the
// support is a static collider, a kinematic body or a dynamic body.
struct SupportCase {
  const char* name;
  json bodyPart;  // the plank's Rigidbody, or null
};

class SupportTest : public PhysicsFixture, public ::testing::WithParamInterface<SupportCase> {
protected:
  // A stone settles on the plank; `takeAway` then takes the plank away.
  void sleeperFallsWhen(const std::function<void(GameObject&)>& takeAway) {
    json plank = P::box({2, 0.2f, 2});
    json parts = GetParam().bodyPart.is_null() ? json{plank} : json{GetParam().bodyPart, plank};
    scene({P::ground(), P::object("Plank", {0, 0.1f, 0}, parts),
           P::object("Stone", {0, 0.7f, 0}, {P::body(), P::box({1, 1, 1})})});
    // A body resting on a kinematic one never sleeps (Bullet keeps waking it).
    bool kinematic = !GetParam().bodyPart.is_null() && GetParam().bodyPart["isKinematic"].get<bool>();
    EXPECT_EQ(settle(), !kinematic);
    ASSERT_NEAR(find("/Stone")->transform().position().y, 0.7f, 0.01f);
    takeAway(*find("/Plank"));
    P::steps(60);
    EXPECT_NEAR(find("/Stone")->transform().position().y, 0.5f, 0.01f);  // on the ground now
  }
};

TEST_P(SupportTest, SleeperFallsWhenItsSupportIsMovedAway) {
  sleeperFallsWhen([](GameObject& plank) { plank.transform().setPosition({10, 0.1f, 0}); });
}

TEST_P(SupportTest, SleeperFallsWhenItsSupportIsSwitchedOff) {
  sleeperFallsWhen([](GameObject& plank) { plank.setActive(false); });
}

INSTANTIATE_TEST_SUITE_P(Supports, SupportTest,
                         ::testing::Values(SupportCase{"StaticCollider", nullptr},
                                           SupportCase{"KinematicBody", P::body(5, true)},
                                           SupportCase{"DynamicBody", P::body(5)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A static wall moved into a sleeping stone wakes it, and the stone is pushed out.
TEST_F(SleepingBodyTest, StaticColliderMovedIntoASleeperPushesItOut) {
  scene({P::ground(), restingBox(), P::object("Wall", {-3, 0.5f, 0}, {P::box({1, 1, 4})})});
  ASSERT_TRUE(settle());
  find("/Wall")->transform().localPosition.x = -0.7f;  // 0.3 m into the stone
  P::steps(30);
  EXPECT_GT(find("/Stone")->transform().position().x, 0.3f - 0.01f);
}

}  // namespace
}  // namespace hs::test
