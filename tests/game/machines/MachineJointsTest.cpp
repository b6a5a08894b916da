/*
 * Checks the joint scripts of the machines against exact angles and positions. Each test builds a
 * bare machine from JSON parts, then hands a table of steps to `run`, which sets a static slider
 * value, lets the engine run for a while and compares one quantity of one part. Steps build on
 * each other, because neither sliders nor joints go back between them. The expected values
 * therefore follow from rate times seconds, cut off at the joint's limits.
 */
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/machines/JointMotion.h"
#include "game/machines/ProCraneFinal.h"
#include "game/machines/SliderHandler.h"
#include "game/machines/TuckScript.h"
#include "tests/support/EngineFixture.h"

namespace {

using nlohmann::json;

// What a step reads off a part after it has run.
enum class Reading { LocalX, LocalY, LocalZ, RawLocalY, WorldX, WorldY, PosX, PosY, PosZ, Clip };

// Hold one slider at a value for a while, then check one quantity of one part.
struct Step {
  // Null leaves the sliders as they are.
  float* slider;
  float value;
  // Tables use 0 to read a further part or axis without driving on.
  double seconds;
  // Not owned: the string behind it must outlive the call of `run`, which is why the tests keep
  // their paths in named locals.
  const char* part;
  Reading reading;
  // Degrees for the angles, units for the positions, and 0 to 1 for the clip.
  float expected;
};

// Takes the slider's own number, 1 to 13, without a range check; S(13) is the last entry, all[12].
float* S(int n) {
  float* all[] = {&SliderHandler::Slider1Val,  &SliderHandler::Slider2Val,  &SliderHandler::Slider3Val,
                  &SliderHandler::Slider4Val,  &SliderHandler::Slider5Val,  &SliderHandler::Slider6Val,
                  &SliderHandler::Slider7Val,  &SliderHandler::Slider8Val,  &SliderHandler::Slider9Val,
                  &SliderHandler::Slider10Val, &SliderHandler::Slider11Val, &SliderHandler::Slider12Val,
                  &SliderHandler::Slider13Val};
  return all[n - 1];
}

// Rotation and position are relative to the parent part, with the rotation in degrees as X, Y, Z.
json part(const std::string& name, glm::vec3 rotation, json children = json::array(), glm::vec3 position = {}) {
  return {{"name", name},
          {"position", {position.x, position.y, position.z}},
          {"rotation", {rotation.x, rotation.y, rotation.z}},
          {"children", children}};
}

// An animated section whose clip moves "Tip" from y 0 (t 0) to y 10 (t 1).
json section(const std::string& name) {
  // The keys are evenly spaced, so the tip's height is ten times the clip time: 0.79 puts it at
  // 7.9. That lets a test see that the pose was applied and not just the time set.
  return {{"name", name},
          {"components",
           {{{"type", "Animator"},
             {"clips",
              {{{"name", "Pose"},
                {"tracks",
                 {{{"path", "Tip"},
                   {"keys", {{{"t", 0}, {"position", {0, 0, 0}}}, {{"t", 1}, {"position", {0, 10, 0}}}}}}}}}}}}}},
          {"children", {{{"name", "Tip"}}}}};
}

json machine(const std::string& name, json component, json children = json::array(), glm::vec3 rotation = {}) {
  return {{"name", name},
          {"rotation", {rotation.x, rotation.y, rotation.z}},
          {"components", json::array({component})},
          {"children", children}};
}

// The slider values are static, so they are reset on both sides of each test: before, to start at
// rest, and after, to leave nothing for other tests.
class MachineJointsTest : public hs::test::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SliderHandler::resetValues();
  }
  void TearDown() override {
    SliderHandler::resetValues();
    EngineFixture::TearDown();
  }

  void build(json machine, json extra = json::array()) {
    json objects = json::array({machine});
    for (auto& o : extra) objects.push_back(o);
    loadJson("Joints", {{"objects", objects}});
    // One frame lets the script write its joints once, so that a first step of 0 seconds already
    // reads clamped and zeroed values.
    frames(1);
  }

  static float read(const std::string& path, Reading r) {
    hs::GameObject* o = at(path);
    EXPECT_NE(o, nullptr) << path;
    // EXPECT_NE only records the failure, so a missing part has to be left here before it is
    // dereferenced.
    if (!o) return 0.0f;
    const hs::Transform& t = o->transform();
    switch (r) {
      case Reading::LocalX:
        // Brings the angle into the signed range, so that 330 reads as -30 and can be compared
        // with limits such as -55.
        return signedAngle(t.localEulerAngles().x);
      case Reading::LocalY:
        return signedAngle(t.localEulerAngles().y);
      case Reading::LocalZ:
        return signedAngle(t.localEulerAngles().z);
      case Reading::RawLocalY:
        // Kept in 0 to 360 for a joint that turns past 0, where the tests expect values such as
        // 357.5.
        return t.localEulerAngles().y;
      case Reading::WorldX:
        return signedAngle(t.eulerAngles().x);
      case Reading::WorldY:
        return signedAngle(t.eulerAngles().y);
      case Reading::PosX:
        return t.localPosition.x;
      case Reading::PosY:
        return t.localPosition.y;
      case Reading::PosZ:
        return t.localPosition.z;
      case Reading::Clip:
        // The part must carry the Animator itself; the moving child has none.
        return o->getComponent<hs::Animator>()->normalizedTime();
    }
    return 0.0f;
  }

  // Runs the steps in order; the sliders keep what earlier steps set.
  void run(const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      // The value stays until a later step changes it. A table that moves on to another joint
      // therefore often sets the old slider to 0 first.
      if (s.slider) *s.slider = s.value;
      step(s.seconds);
      // The comparison relies on the order of the enum: the positions and Clip must stay behind
      // the angles. They get 0.002, the raw angle 0.25 and the signed angles 0.05.
      float tolerance = s.reading == Reading::Clip || s.reading >= Reading::PosX ? 2e-3f
                        : s.reading == Reading::RawLocalY                        ? 0.25f
                                                                                 : 0.05f;
      EXPECT_NEAR(read(s.part, s.reading), s.expected, tolerance) << "step " << i << " on " << s.part;
    }
  }
};

TEST_F(MachineJointsTest, ProCraneScriptTurnsAtItsRatesWithinItsLimitsAndZeroesTheOtherAxes) {
  // The parts start with odd angles on the axes their joints do not turn, such as 3 and 4 on the
  // center, so that the zeros read later prove a write.
  json hand = part("Hand", {10, 0, 0});
  json arm2 = part("Arm2", {0, 0, 0}, json::array({hand}));
  json arm1 = part("Arm1", {-30, 5, 0}, json::array({arm2}));
  json center = part("Center", {3, 20, 4}, json::array({arm1}));
  build(machine("Crane",
                {{"type", "ProCraneScript"},
                 {"CraneCenter", "/Crane/Center"},
                 {"Arm1", "/Crane/Center/Arm1"},
                 {"Arm2", "/Crane/Center/Arm1/Arm2"},
                 {"CraneHand", "/Crane/Center/Arm1/Arm2/Hand"},
                 {"smoothVal", 40}},
                json::array({center})));
  const std::string c = "/Crane/Center", a1 = c + "/Arm1", a2 = a1 + "/Arm2", h = a2 + "/Hand";
  // The center turns 15 degrees per second: 20 becomes 5, and 7 more seconds would give -100 but
  // stop at -90. Arm1 moves at 18, also with its slider at one half: -30 becomes -48, then stops
  // at -55. On the way back, 54 degrees would lead to -1, and the upper limit holds it at -2.
  run({
      {nullptr, 0, 0.0, c.c_str(), Reading::LocalY, 20},  // at rest the angle holds...
      {nullptr, 0, 0.0, c.c_str(), Reading::LocalX, 0},   // ...and the other axes are written as 0
      {nullptr, 0, 0.0, c.c_str(), Reading::LocalZ, 0},
      {nullptr, 0, 0.0, a1.c_str(), Reading::LocalY, 0},
      {S(6), 1, 1.0, c.c_str(), Reading::LocalY, 5},
      {S(6), 1, 7.0, c.c_str(), Reading::LocalY, -90},
      {S(6), -0.001f, 1.0, c.c_str(), Reading::LocalY, -75},  // no dead zone: any value moves at the full rate
      {S(6), 0, 0.0, a1.c_str(), Reading::LocalX, -30},
      {S(3), 0.5f, 1.0, a1.c_str(), Reading::LocalX, -48},
      {S(3), 1, 1.0, a1.c_str(), Reading::LocalX, -55},
      {S(3), -1, 3.0, a1.c_str(), Reading::LocalX, -2},
      {S(3), 0, 0.0, a2.c_str(), Reading::LocalX, 0},
      {S(4), 1, 1.0, a2.c_str(), Reading::LocalX, -18},
      {S(4), -1, 5.0, a2.c_str(), Reading::LocalX, 20},
      {S(4), 0, 0.0, h.c_str(), Reading::LocalX, 10},
      {S(5), 1, 1.0, h.c_str(), Reading::LocalX, -30},  // smoothVal per second
      {S(5), 1, 1.0, h.c_str(), Reading::LocalX, -40},
      {S(5), -1, 4.0, h.c_str(), Reading::LocalX, 90},
  });
}

TEST_F(MachineJointsTest, ProCraneFinalWorksFourClawsAndLeavesTheGrabsFixedParts) {
  json claws = json::array();
  // The claws start with Z at 5 and with Y a quarter turn apart, so the test can tell the axis
  // that is zeroed from the one that is kept.
  for (int i = 0; i < 4; ++i) claws.push_back(part("Claw" + std::to_string(i), {0, 90.0f * i, 5}));
  // These two come last among the hand's children. The script counts the children before them as
  // claws, so their order matters.
  claws.push_back(part("Frame", {0, 0, 7}));
  claws.push_back(part("Pick", {12, 0, 0}));
  json arm1 =
      part("Arm1", {10, 0, 0}, json::array({part("Arm2", {0, 0, 0}, json::array({part("Hand", {0, 0, 0}, claws)}))}));
  build(machine("Crane",
                {{"type", "ProCraneFinal"},
                 {"CraneCenter", "/Crane/Center"},
                 {"Arm1", "/Crane/Center/Arm1"},
                 {"Arm2", "/Crane/Center/Arm1/Arm2"},
                 {"CraneHand", "/Crane/Center/Arm1/Arm2/Hand"}},
                json::array({part("Center", {0, 0, 0}, json::array({arm1}))})));
  auto* crane = at("/Crane")->getComponent<ProCraneFinal>();
  ASSERT_EQ(crane->Childstransforms.size(), 4u);
  EXPECT_EQ(crane->Childstransforms[3].get(), at("/Crane/Center/Arm1/Arm2/Hand/Claw3"));
  const std::string c = "/Crane/Center", a1 = c + "/Arm1", a2 = a1 + "/Arm2", hand = a2 + "/Hand";
  const std::string claw1 = hand + "/Claw1", claw2 = hand + "/Claw2", frame = hand + "/Frame", pick = hand + "/Pick";
  // Cleared after the build, so the two messages looked for at the end must come from the steps.
  hs::Log::clearHistory();
  // The center and both arms move at 10 degrees per second, the claws at 30. A claw goes from 0 to
  // 30, and another second would make 60 but stops at 50. Three seconds back would give -40 and
  // stop at -20. Arm2 reaches 15 after 1.5 seconds and stops at 20 instead of 25.
  run({
      {nullptr, 0, 0.0, a1.c_str(), Reading::LocalX, 0},     // 10 is beyond [-55, 0]
      {nullptr, 0, 0.0, claw1.c_str(), Reading::LocalZ, 0},  // written every frame, also at rest
      {S(6), 1, 1.0, c.c_str(), Reading::LocalY, -10},
      {S(6), -1, 10.0, c.c_str(), Reading::LocalY, 90},
      {S(6), 0, 0.0, a1.c_str(), Reading::LocalX, 0},
      {S(3), 1, 2.0, a1.c_str(), Reading::LocalX, -20},
      {S(3), 1, 5.0, a1.c_str(), Reading::LocalX, -55},
      {S(3), 0, 0.0, a2.c_str(), Reading::LocalX, 0},
      {S(4), -1, 1.5, a2.c_str(), Reading::LocalX, 15},
      {S(4), -1, 1.0, a2.c_str(), Reading::LocalX, 20},
      {S(4), 0, 0.0, claw1.c_str(), Reading::LocalX, 0},
      {S(5), 1, 1.0, claw1.c_str(), Reading::LocalX, 30},  // claws turn the other way round: positive opens
      {S(5), 1, 0.0, claw1.c_str(), Reading::LocalY, 90},  // Y kept
      {S(5), 1, 0.0, claw1.c_str(), Reading::LocalZ, 0},   // Z written as 0
      {S(5), 1, 1.0, claw2.c_str(), Reading::LocalX, 50},
      {S(5), -1, 3.0, claw2.c_str(), Reading::LocalX, -20},
      {S(5), 0, 0.0, frame.c_str(), Reading::LocalZ, 7},  // the two fixed parts are never moved
      {S(5), 0, 0.0, pick.c_str(), Reading::LocalX, 12},
  });
  EXPECT_TRUE(hs::Log::contains("great value"));
  EXPECT_TRUE(hs::Log::contains("Less value"));
}

TEST_F(MachineJointsTest, ProCraneFinalWithTooManyClawsWorksFourAndLogsTheDefect) {
  json children = json::array();
  // Seven children less the two fixed ones at the end leave five claws, one more than the script
  // works.
  for (int i = 0; i < 7; ++i) children.push_back(part("Part" + std::to_string(i), {0, 0, 0}));
  build(machine("Crane", {{"type", "ProCraneFinal"}, {"CraneHand", "/Crane/Hand"}},
                json::array({part("Hand", {0, 0, 0}, children)})));
  auto* crane = at("/Crane")->getComponent<ProCraneFinal>();
  EXPECT_EQ(crane->Childstransforms.size(), 4u);
  EXPECT_TRUE(hs::Log::contains("ProCraneFinal on /Crane: the grab has 5 claws, only 4 are worked"));
  SliderHandler::Slider5Val = 1.0f;
  step(1.0);
  // Part3 is the fourth claw and the last to move; Part4, the fifth, stays where it was.
  EXPECT_NEAR(read("/Crane/Hand/Part3", Reading::LocalX), 30.0f, 0.05f);
  EXPECT_NEAR(read("/Crane/Hand/Part4", Reading::LocalX), 0.0f, 1e-4f);
}

TEST_F(MachineJointsTest, PendulamCraneTurnsWithoutEndLuffsAndSlidesItsSecondSection) {
  // The offsets in X and Z are there to show that sliding the section changes only Y.
  json arm2 = part("Arm2", {0, 0, 0}, json::array(), {0.5f, 0.1f, -0.2f});
  json arm1 = part("Arm1", {45, 0, 0}, json::array({arm2}));
  build(machine("Crane",
                {{"type", "PendulamCrane"},
                 {"CraneCenter", "/Crane/Center"},
                 {"Arm1", "/Crane/Center/Arm1"},
                 {"Arm2", "/Crane/Center/Arm1/Arm2"}},
                json::array({part("Center", {0, 0.5f, 0}, json::array({arm1}))})));
  const std::string c = "/Crane/Center", a1 = c + "/Arm1", a2 = a1 + "/Arm2";
  // The center turns 15 degrees per second, so 2 seconds take 357.5 to 327.5. The 4 seconds back
  // add 60, and 327.5 + 60 - 360 = 27.5, close to the 27.4 expected. Arm1 moves at 10 between 30
  // and 60. The second section slides 0.1 per second between 0.03 and 0.2, as fast at a slider
  // value of 0.11 as at 0.2.
  run({
      {S(12), 1, 0.2, c.c_str(), Reading::RawLocalY, 357.5f},  // past 0 without a stop
      {S(12), 1, 2.0, c.c_str(), Reading::RawLocalY, 327.5f},
      {S(12), -1, 4.0, c.c_str(), Reading::RawLocalY, 27.4f},  // and back past 360 (less what the clamp at 360 takes)
      {S(12), 0, 0.0, a1.c_str(), Reading::LocalX, 45},
      {S(10), 1, 1.0, a1.c_str(), Reading::LocalX, 35},
      {S(10), 1, 1.0, a1.c_str(), Reading::LocalX, 30},
      {S(10), -1, 4.0, a1.c_str(), Reading::LocalX, 60},
      {S(10), 0, 0.0, a2.c_str(), Reading::PosY, 0.1f},
      {S(11), 0.05f, 1.0, a2.c_str(), Reading::PosY, 0.1f},  // within the 0.1 dead zone
      {S(11), 0.2f, 0.5, a2.c_str(), Reading::PosY, 0.15f},
      {S(11), 0.2f, 1.0, a2.c_str(), Reading::PosY, 0.2f},
      {S(11), 0.2f, 0.0, a2.c_str(), Reading::PosX, 0.5f},  // X and Z kept
      {S(11), 0.2f, 0.0, a2.c_str(), Reading::PosZ, -0.2f},
      {S(11), -0.11f, 1.0, a2.c_str(), Reading::PosY, 0.1f},
      {S(11), -0.11f, 1.0, a2.c_str(), Reading::PosY, 0.03f},
  });
}

TEST_F(MachineJointsTest, TowerCraneScrubsItsThreeSectionsFromTheirStartingPoses) {
  // H1Val is set to 0.1 only to show that it has no effect: the first section still starts at
  // 0.79.
  build(machine("Tower",
                {{"type", "TowerCrane"}, {"H1Anim", "/S1"}, {"H2Anim", "/S2"}, {"H3Anim", "/S3"}, {"H1Val", 0.1}}),
        json::array({section("S1"), section("S2"), section("S3")}));
  // The sections run at 0.07, 0.13 and 0.26 of their clips per second. A positive slider runs the
  // first and third backwards but the second forwards. After 11.2 seconds the first is at 0.79 -
  // 0.784 = 0.006, and the next 0.2 seconds bring it to its end at 0. The third goes from 0.5 to
  // 0.24, then 3 seconds the other way would give 1.02 and stop at 1.
  run({
      {nullptr, 0, 0.0, "/S1", Reading::Clip, 0.79f},  // the start values win over the layout's
      {nullptr, 0, 0.0, "/S1/Tip", Reading::PosY, 7.9f},
      {nullptr, 0, 0.0, "/S2", Reading::Clip, 0.3f},
      {nullptr, 0, 0.0, "/S3", Reading::Clip, 0.5f},
      {S(12), 1, 11.2, "/S1", Reading::Clip, 0.006f},
      {S(12), 1, 0.2, "/S1", Reading::Clip, 0.0f},  // 0.79 / 0.07 = 11.3 s
      {S(12), 0, 0.0, "/S1/Tip", Reading::PosY, 0.0f},
      {S(10), 1, 1.0, "/S2", Reading::Clip, 0.43f},
      {S(10), -1, 4.0, "/S2", Reading::Clip, 0.0f},
      {S(10), 0, 0.0, "/S3", Reading::Clip, 0.5f},
      {S(11), 1, 1.0, "/S3", Reading::Clip, 0.24f},
      {S(11), -1, 3.0, "/S3", Reading::Clip, 1.0f},
      {S(11), -1, 0.0, "/S3/Tip", Reading::PosY, 10.0f},
  });
}

TEST_F(MachineJointsTest, DiggerKeepsTheArmsOtherAxesAndZeroesTheBuckets) {
  json bucket = part("Bucket", {0, 20, 3});
  // The limits bmin and bmax belong to the arm, min and max to the bucket.
  build(machine("Digger",
                {{"type", "DiggerScript"},
                 {"truckBackSide", "/Digger/Arm"},
                 {"TruckGate", "/Digger/Arm/Bucket"},
                 {"bmin", -40},
                 {"bmax", 30},
                 {"min", -60},
                 {"max", 70}},
                json::array({part("Arm", {10, 15, 5}, json::array({bucket}))})));
  // The arm turns 30 degrees per second: 10 becomes -20, then stops at -40 instead of -50. The
  // bucket turns 50: 0 becomes -50, then stops at -60. One second back gives -10, and two more
  // would give 90 but stop at 70.
  run({
      {nullptr, 0, 0.0, "/Digger/Arm", Reading::LocalX, 10},
      {nullptr, 0, 0.0, "/Digger/Arm/Bucket", Reading::LocalY, 0},
      {S(8), 1, 1.0, "/Digger/Arm", Reading::LocalX, -20},
      {S(8), 1, 0.0, "/Digger/Arm", Reading::LocalY, 15},  // kept
      {S(8), 1, 0.0, "/Digger/Arm", Reading::LocalZ, 5},
      {S(8), 1, 1.0, "/Digger/Arm", Reading::LocalX, -40},
      {S(8), -1, 3.0, "/Digger/Arm", Reading::LocalX, 30},
      {S(8), 0, 0.0, "/Digger/Arm/Bucket", Reading::LocalX, 0},
      {S(9), 1, 1.0, "/Digger/Arm/Bucket", Reading::LocalX, -50},  // as the sand task writes after a pick
      {S(9), 1, 1.0, "/Digger/Arm/Bucket", Reading::LocalX, -60},
      {S(9), -1, 1.0, "/Digger/Arm/Bucket", Reading::LocalX, -10},  // and at a dump
      {S(9), -1, 2.0, "/Digger/Arm/Bucket", Reading::LocalX, 70},
      {S(9), -1, 0.0, "/Digger/Arm/Bucket", Reading::LocalZ, 0},
  });
}

TEST_F(MachineJointsTest, ForksMoveBeyondTheDeadZoneAtTheFullRateOnly) {
  build(machine(
      "Lifter",
      {{"type", "ForkLifterPro"}, {"FrontLifter", "/Lifter/Carriage"}, {"smoothVal", 0.5}, {"min", 0.1}, {"max", 1.5}},
      json::array({part("Carriage", {0, 0, 0}, json::array(), {0.3f, 0.5f, -0.2f})})));
  // A slider at exactly 0.4 does not move the forks yet, while 0.5 and -0.41 both move them by the
  // full smoothVal of 0.5 per second. From 1.0, two seconds up would give 2.0 and stop at 1.5;
  // from 1.0 down, three seconds stop at 0.1. The carriage starts at X 0.3 and Z -0.2, so the
  // zeros show that both are overwritten.
  run({
      {S(7), 0.3f, 1.0, "/Lifter/Carriage", Reading::PosY, 0.5f},
      {S(7), 0.3f, 0.0, "/Lifter/Carriage", Reading::PosX, 0.0f},  // X and Z written as 0
      {S(7), 0.3f, 0.0, "/Lifter/Carriage", Reading::PosZ, 0.0f},
      {S(7), 0.4f, 1.0, "/Lifter/Carriage", Reading::PosY, 0.5f},
      {S(7), 0.5f, 1.0, "/Lifter/Carriage", Reading::PosY, 1.0f},
      {S(7), 1, 2.0, "/Lifter/Carriage", Reading::PosY, 1.5f},  // what the crate fixing point writes
      {S(7), -0.41f, 1.0, "/Lifter/Carriage", Reading::PosY, 1.0f},
      {S(7), -1, 3.0, "/Lifter/Carriage", Reading::PosY, 0.1f},
  });
}

TEST_F(MachineJointsTest, DumpBodyLimitsHoldInTheWorldAndTheTailgateKeepsItsOwnLimits) {
  // The truck stands nose up on a 10 degree slope.
  json gate = part("Gate", {0, 0, 0});
  json body = part("Body", {0, 0, 0}, json::array({gate}));
  build(machine("Truck",
                {{"type", "TuckScript"},
                 {"truckBackSide", "/Truck/Body"},
                 {"TruckGate", "/Truck/Body/Gate"},
                 {"min", -200},
                 {"max", 200}},
                json::array({body}), {-10, 0, 0}));
  auto* truck = at("/Truck")->getComponent<TuckScript>();
  // The script puts its own limits of -90 and 0 in place of the layout's -200 and 200.
  EXPECT_EQ(truck->min, -90.0f);
  EXPECT_EQ(truck->max, 0.0f);
  // Both joints turn 50 degrees per second. The body goes from -10 to -25 in 0.3 seconds and stops
  // at -35 in the world, which is -25 against a chassis already at -10. Lowered, it stops at 0 in
  // the world, so its local angle ends at 10. The gate is limited by its local angle instead: it
  // stops at -90, and half a second with the slider at 0.5 brings it to -65, still at the full
  // rate.
  run({
      {S(1), 0.4f, 1.0, "/Truck/Body", Reading::WorldX, -10},  // the dead zone is 0.4
      {S(1), 0.41f, 0.3, "/Truck/Body", Reading::WorldX, -25},
      {S(1), 1, 1.0, "/Truck/Body", Reading::WorldX, -35},
      {S(1), 1, 0.0, "/Truck/Body", Reading::LocalX, -25},  // only 25 past the chassis
      {S(1), -1, 1.0, "/Truck/Body", Reading::WorldX, 0},
      {S(1), -1, 0.0, "/Truck/Body", Reading::LocalX, 10},
      {S(1), 0, 0.0, "/Truck/Body", Reading::WorldY, 0},
      {S(2), -1, 1.0, "/Truck/Body/Gate", Reading::LocalX, -50},
      {S(2), -1, 2.0, "/Truck/Body/Gate", Reading::LocalX, -90},
      {S(2), 0.5f, 0.5, "/Truck/Body/Gate", Reading::LocalX, -65},
      {S(2), 1, 3.0, "/Truck/Body/Gate", Reading::LocalX, 0},
  });
}

}  // namespace
