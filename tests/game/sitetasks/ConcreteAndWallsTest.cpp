/*
 * Checks the site tasks that fill, raise or flatten something while a tagged object stands in a
 * trigger: concrete pouring, wall segments, sand patches and heaps. Each test builds a small scene
 * from JSON with site(), moves objects by hand with place(), and lets steps() or seconds() pass so
 * that the contacts reach the scripts. Results are read from the scene, from the HUD and from the
 * counters in GamePlayScript and the scripts' own instances. Most expected values follow from a
 * rate multiplied by the time spent inside, so changing a wait changes the numbers checked after
 * it.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/machines/RoadRollerScript.h"
#include "game/machines/SandFillerScript.h"
#include "game/mission/ObjectsManager.h"
#include "game/sitetasks/FillConcrete.h"
#include "tests/game/sitetasks/SiteFixture.h"

namespace {

using json = nlohmann::json;

class ConcreteAndWallsTest : public SiteFixture {
protected:
  // The box is 1 high and centred at -0.5, so its top lies at y = 0 and a unit cube rests on it
  // with its centre at 0.5.
  static json ground() { return object("Ground", "Untagged", {0, -0.5f, 0}, {box({60, 1, 60})}); }
  static glm::vec3 positionOf(const std::string& path) { return at(path)->transform().position(); }
  static float localY(const std::string& path) { return at(path)->transform().localPosition.y; }
};

// The concrete vehicle: a real body resting on the ground, carried onto the
// pouring point and off it as a driver would.
class PourTest : public ConcreteAndWallsTest {
protected:
  // The point is turned by 90 degrees while the mixer starts unturned, so the test can tell
  // whether the lock takes over the point's heading as well as its place.
  void SetUp() override {
    ConcreteAndWallsTest::SetUp();
    json point = object("Point", "drop", {10, 0.5f, 4}, {box({3, 2, 3}, true)});
    point["rotation"] = {0, 90, 0};
    site(
        json::array({ground(), point,
                     object("Mixer", "Untagged", {0, 0.5f, 0},
                            {body(false), box({1, 1, 1}), {{"type", "FillConcrete"}, {"ConcreteParti", "/Mixer/Pour"}}},
                            json::array({inactive(object("Pour", "Untagged", {0, 1, 0}, {}))}))}));
  }
  // Half a unit off the centre on both axes: well inside the 3 by 3 trigger, yet far enough off to
  // show the snap to (10, 0.5, 4).
  static void driveOnto() { place("/Mixer", {10.5f, 0.5f, 4.5f}); }
  static void driveOff() { place("/Mixer", {0, 0.5f, 0}); }
  static hs::Rigidbody& mixerBody() { return *at("/Mixer")->getComponent<hs::Rigidbody>(); }
};

TEST_F(PourTest, FullBarOnThePointLocksPoursSixSecondsAndCompletes) {
  driveOnto();
  // -1 stands for "never happened". The loop's cap makes a bar that never fills fail at the
  // assertion instead of hanging the test.
  double fullAt = -1;
  for (int i = 0; i < 400 && fullAt < 0; ++i) {
    steps(1);
    if (fill() == 1.0f) fullAt = hs::Time::time();
  }
  ASSERT_GT(fullAt, 0);
  // The bar gains 0.2 per second, so a full bar takes 5 seconds.
  EXPECT_NEAR(fullAt, 5.0, 0.1);
  seconds(0.6);
  EXPECT_TRUE(mixerBody().isKinematic());
  EXPECT_FALSE(at("/Point")->activeSelf());
  EXPECT_TRUE(at("/Mixer/Pour")->activeSelf());
  EXPECT_NEAR(glm::distance(positionOf("/Mixer"), glm::vec3(10, 0.5f, 4)), 0.0f, 1e-4f);
  EXPECT_NEAR(at("/Mixer")->transform().eulerAngles().y, 90.0f, 0.01f);
  EXPECT_LT(fill(), 0.2f);  // emptied, filling again during the pour
  double doneAt = -1;
  for (int i = 0; i < 400 && doneAt < 0; ++i) {
    steps(1);
    if (GamePlayScript::GameComplete) doneAt = hs::Time::time();
  }
  // 6.5 s, give or take the frames that each wait and report land on.
  EXPECT_NEAR(doneAt - fullAt, 6.5, 0.1);
  EXPECT_EQ(fill(), 0.0f);
  EXPECT_FALSE(at("/Mixer/Pour")->activeSelf());
  EXPECT_FALSE(mixerBody().isKinematic());
  // Time enough for a second report, which must not come.
  seconds(3);
  EXPECT_EQ(completions(), 1);
}

// Filling and draining both run at 0.2 per second. Three seconds inside give 0.6, one outside
// takes it to 0.4, and 2.9 more reach 0.98, just short of full. The last 0.3 s would make 1.04,
// which is held at exactly 1.
TEST_F(PourTest, LeavingEarlyDrainsAndComingBackResumes) {
  driveOnto();
  seconds(3);
  EXPECT_NEAR(fill(), 0.6f, 0.02f);
  driveOff();
  seconds(1);
  EXPECT_NEAR(fill(), 0.4f, 0.02f);
  driveOnto();
  seconds(2.9);
  EXPECT_LT(fill(), 1.0f);
  EXPECT_FALSE(at("/Mixer")->getComponent<FillConcrete>()->isfill);
  seconds(0.3);
  EXPECT_EQ(fill(), 1.0f);
}

TEST_F(ConcreteAndWallsTest, TheEffectZoneShowsWhileAMarkerIsInside) {
  site(json::array({object("Zone", "Untagged", {0, 0, 0},
                           {box({2, 2, 2}, true), {{"type", "ConcretePour"}, {"objectEnable", "/Effect"}}}),
                    inactive(object("Effect", "Untagged", {0, 2, 0}, {})), part("Marker", "barPos", {6, 0, 0}),
                    part("Other", "Untagged", {6, 4, 0})}));
  // The untagged part goes in first and stays inside to the end, so both checks for a hidden
  // effect also show that it does not count as a marker.
  place("/Other", {0, 0, 0});
  steps(3);
  EXPECT_FALSE(at("/Effect")->activeSelf());
  place("/Marker", {0, 0, 0});
  steps(2);
  EXPECT_TRUE(at("/Effect")->activeSelf());
  at("/Marker")->setActive(false);  // a marker that goes inside ends its stay as it leaves
  steps(2);
  EXPECT_FALSE(at("/Effect")->activeSelf());
}

// Two wall segments and the crane's bucket; the level's counter wants both.
class WallTest : public ConcreteAndWallsTest {
protected:
  // The script finds its wall by a path built from the segment's name, so every segment in a scene
  // needs a name of its own. wallHeight is where the wall starts, relative to the segment.
  static json segment(const std::string& name, glm::vec3 at, float wallHeight) {
    json wall = object("Wall", "Untagged", {0, wallHeight, 0}, {});
    return object(name, "Untagged", at,
                  {box({2, 2, 2}, true), {{"type", "IncreaseNewWall"}, {"child", "/" + name + "/Wall"}}},
                  json::array({object("Marker", "Untagged", {0, 0, 0}, {}), wall}));
  }
  // The second wall starts at 0.85, already above the 0.8 at which a wall counts as finished. The
  // bucket waits at y = 6, clear of the triggers, which reach up to y = 1. Of its two children
  // only the load carries a MaterialPickPoint.
  void SetUp() override {
    ConcreteAndWallsTest::SetUp();
    // The counter comes first in the level, so the segments see its total.
    site(
        json::array({object("Counter", "Untagged", {0, 0, 0}, {{{"type", "ObjectsManager"}, {"TotalObjectsCount", 2}}}),
                     segment("Segment1", {0, 0, 0}, 0.0f), segment("Segment2", {10, 0, 0}, 0.85f),
                     object("Bucket", "bucket", {0, 6, 0}, {body(), box({0.8f, 0.8f, 0.8f})},
                            json::array({object("Hose", "Untagged", {0, 0.5f, 0}, {}),
                                         object("Load", "Untagged", {0, 0, 0}, {{{"type", "MaterialPickPoint"}}})}))}));
  }
};

TEST_F(WallTest, TheWallRisesWhileTheBucketStaysAndCountsOnce) {
  EXPECT_EQ(totalText(), " / 2");
  place("/Bucket", {0, 0, 0});
  seconds(0.6);
  // The wall rises 0.7 per second. A wait of 0.6 s is reckoned as about 0.58 s of contact, which
  // gives 0.41.
  EXPECT_NEAR(localY("/Segment1/Wall"), 0.7f * 0.58f, 0.03f);
  place("/Bucket", {0, 6, 0});
  seconds(0.5);
  float held = localY("/Segment1/Wall");
  EXPECT_NEAR(held, 0.7f * 0.58f, 0.03f);  // it only rises while the bucket stays
  place("/Bucket", {0, 0, 0});
  // Another 0.7 s adds about 0.49 to the 0.41 and takes the wall past 0.8, so it finishes during
  // this stay.
  seconds(0.7);
  EXPECT_FALSE(at("/Segment1")->activeSelf());
  EXPECT_EQ(counterText(), "1");
  // Only the child with the MaterialPickPoint is switched off; the hose beside it stays.
  EXPECT_FALSE(at("/Bucket/Load")->activeSelf());  // the concrete it carried
  EXPECT_TRUE(at("/Bucket/Hose")->activeSelf());
  hs::GameObject* wall = at("/Wall");  // detached: it stays in the world
  ASSERT_NE(wall, nullptr);
  EXPECT_GE(wall->transform().position().y, 0.8f);
  EXPECT_EQ(at("/Segment1/Marker"), nullptr);
  // Coming back to a finished segment must not raise the count again.
  place("/Bucket", {0, 6, 0});
  steps(2);
  place("/Bucket", {0, 0, 0});
  steps(5);
  EXPECT_EQ(GamePlayScript::instance->count, 1);
}

TEST_F(WallTest, AWallAlreadyHighIsFinishedOnFirstContactAndTheLastCompletes) {
  place("/Bucket", {0, 0, 0});
  // 1.3 s at 0.7 per second is about 0.9, enough to finish the first wall in one stay.
  seconds(1.3);
  place("/Bucket", {10, 0, 0});
  // Two steps could not raise a wall noticeably; they suffice because this one starts above the
  // finishing height.
  steps(2);
  EXPECT_FALSE(at("/Segment2")->activeSelf());
  EXPECT_EQ(counterText(), "2");
  EXPECT_EQ(completions(), 1);
}

// The filler counts the patches below its SandsObject, so one of two makes the bar read 0.5 and
// the second completes the level.
TEST_F(ConcreteAndWallsTest, SandPatchesReportOnceAndRise) {
  auto patch = [](const std::string& name, glm::vec3 p) {
    return object(name, "Untagged", p, {box({2, 1, 2}, true), {{"type", "IncreaseSand"}}},
                  json::array({object("Sand", "Untagged", {0, -0.1f, 0}, {})}));
  };
  site(json::array(
      {object("Patches", "Untagged", {0, 0, 0}, {}, json::array({patch("P1", {0, 0, 0}), patch("P2", {10, 0, 0})})),
       object("Thrower", "Untagged", {0, 0, 0}, {{{"type", "SandFillerScript"}, {"SandsObject", "/Patches"}}}),
       part("Nozzle", "Dest", {5, 5, 0})}));
  place("/Nozzle", {0, 0, 0});
  steps(2);
  EXPECT_EQ(SandFillerScript::Instance->fillingsand, 1);
  EXPECT_EQ(stoneFill(), 0.5f);
  // With its collider off, the patch can no longer notice the nozzle, which keeps the count at one
  // per patch.
  EXPECT_FALSE(at("/Patches/P1")->getComponent<hs::BoxCollider>()->enabled());
  seconds(0.5);
  // The sand climbs from -0.1 and stops at or just past 0.052. The two checks together allow 0.052
  // to 0.082.
  EXPECT_NEAR(localY("/Patches/P1/Sand"), 0.052f, 0.03f);
  EXPECT_GE(localY("/Patches/P1/Sand"), 0.052f);
  float risen = localY("/Patches/P1/Sand");
  place("/Nozzle", {5, 5, 0});
  steps(2);
  place("/Nozzle", {0, 0, 0});
  steps(3);
  EXPECT_EQ(SandFillerScript::Instance->fillingsand, 1);
  // Compared exactly: a second visit must not move the sand at all.
  EXPECT_EQ(localY("/Patches/P1/Sand"), risen);
  place("/Nozzle", {10, 0, 0});
  steps(2);
  EXPECT_EQ(completions(), 1);
}

// Two children move in opposite directions: the heap sinks from 0.3 to about -0.21 while the flat
// layer comes up from -0.3 to about -0.06.
TEST_F(ConcreteAndWallsTest, TheRollerFlattensEachHeapOnce) {
  auto heap = [](const std::string& name, glm::vec3 p) {
    return object(
        name, "Untagged", p, {box({2, 1, 2}, true), {{"type", "DescreaseSand"}}},
        json::array({object("Heap", "Untagged", {0, 0.3f, 0}, {}), object("Flat", "Untagged", {0, -0.3f, 0}, {})}));
  };
  site(json::array(
      {object("Heaps", "Untagged", {0, 0, 0}, {}, json::array({heap("H1", {0, 0, 0}), heap("H2", {10, 0, 0})})),
       object("RollerCounter", "Untagged", {0, 0, 0}, {{{"type", "RoadRollerScript"}, {"SandsObject", "/Heaps"}}}),
       part("Drum", "Roller", {5, 5, 0})}));
  place("/Drum", {0, 0, 0});
  steps(2);
  EXPECT_EQ(RoadRollerScript::Instance->fillingsand, 1);
  seconds(1.0);
  // Each pair of bounds wants the end height reached but passed by only a little, so a movement
  // that fails to stop is caught too.
  EXPECT_LE(localY("/Heaps/H1/Heap"), -0.21f);
  EXPECT_GT(localY("/Heaps/H1/Heap"), -0.25f);
  EXPECT_GE(localY("/Heaps/H1/Flat"), -0.06f);
  EXPECT_LT(localY("/Heaps/H1/Flat"), -0.03f);
  place("/Drum", {5, 5, 0});
  steps(2);
  place("/Drum", {0, 0, 0});
  steps(2);
  EXPECT_EQ(RoadRollerScript::Instance->fillingsand, 1);
  // The second of two heaps completes the level.
  place("/Drum", {10, 0, 0});
  steps(2);
  EXPECT_EQ(completions(), 1);
}

}  // namespace
