/*
 * Places vehicle prefabs in a bare scene and checks that their standard and pro versions drive,
 * turn, carry the expected tags and work their slider joints within limits. The kKinds table holds
 * the expectations, and both tests run once for each row. place() builds the scene, drives()
 * presses keys and measures the motion, and works() writes a slider value, runs frames and reads
 * the joint back through read(). Slider values and the pro choice are static, so the fixture
 * resets them between tests.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/machines/JointMotion.h"
#include "game/machines/SliderHandler.h"
#include "game/menus/VehicleSelectionScript.h"
#include "tests/support/EngineFixture.h"

namespace {

using nlohmann::json;

// How a joint's position is measured, which also sets the unit of its limits: degrees for the
// angles, metres for PosY, a fraction from 0 to 1 for Clip. EndlessY marks a joint without stops,
// for which works() skips the limit checks.
enum class Reading { LocalX, LocalY, EndlessY, WorldX, PosY, Clip };

// One slider-driven joint of a vehicle: paths are below the version's root.
struct Joint {
  int slider;
  const char* part;
  Reading reading;
  float min, max;
  // Divides the range to give the time works() holds the slider; with the slower rate both
  // versions have time to reach their stops.
  float rate;       // per second, the slower version's
  const char* tip;  // a part that the joint visibly moves
};

struct Tagged {
  const char* part;
  const char* tag;
};

struct VehicleKind {
  const char* name;
  int number;
  bool tracked;
  std::vector<Joint> joints;
  std::vector<Tagged> tags;
};

void PrintTo(const VehicleKind& k, std::ostream* os) { *os << k.name; }

// Returns a reference to the static behind slider n, so assigning to the call moves the slider. n
// must lie from 1 to 13, as slider 1 is entry 0 of the array.
float& sliderValue(int n) {
  float* all[] = {&SliderHandler::Slider1Val,  &SliderHandler::Slider2Val,  &SliderHandler::Slider3Val,
                  &SliderHandler::Slider4Val,  &SliderHandler::Slider5Val,  &SliderHandler::Slider6Val,
                  &SliderHandler::Slider7Val,  &SliderHandler::Slider8Val,  &SliderHandler::Slider9Val,
                  &SliderHandler::Slider10Val, &SliderHandler::Slider11Val, &SliderHandler::Slider12Val,
                  &SliderHandler::Slider13Val};
  return *all[n - 1];
}

const char* const kCraneArm = "Turntable/Arm1";
// Must stay above kKinds, which copies it: namespace-scope objects in one source file are
// initialised in the order they are written.
const std::vector<Joint> kDumpBody = {
    {1, "DumpBody", Reading::WorldX, -35, 0, 50, "DumpBody/FrontWall"},
    {2, "DumpBody/Tailgate", Reading::LocalX, -90, 0, 50, "DumpBody/Tailgate/Gate"},
};
const std::vector<Tagged> kPlayer = {{".", "Player"}};

std::vector<Tagged> with(std::vector<Tagged> more) {
  more.push_back({".", "Player"});
  return more;
}

// Machines share sliders: 3 to 6 work both Crane and Pourcrane, 10 to 13 both Hukcrane and
// towercrane, with different parts and limits. A row without joints is tested for driving, tags
// and looks alone.
const VehicleKind kKinds[] = {
    {"Truck", 0, false, kDumpBody, with({{"DumpBody/BedVolume", "truckbody"}})},
    {"Crane",
     1,
     false,
     {{6, "Turntable", Reading::LocalY, -90, 90, 15, "Turntable/Arm1/Arm2/CraneHand"},
      {3, kCraneArm, Reading::LocalX, -55, -2, 18, "Turntable/Arm1/Arm2/CraneHand"},
      {4, "Turntable/Arm1/Arm2", Reading::LocalX, -60, 20, 18, "Turntable/Arm1/Arm2/CraneHand"},
      {5, "Turntable/Arm1/Arm2/CraneHand", Reading::LocalX, -40, 90, 25, "Turntable/Arm1/Arm2/CraneHand/GrabPoint"}},
     with({{"Turntable/Arm1/Arm2/CraneHand/GrabPoint", "bucket"}})},
    {"ForkLifter",
     2,
     false,
     {{7, "Mast/FrontLifter", Reading::PosY, 0.05f, 2.2f, 0.6f, "Mast/FrontLifter/Forks"}},
     with({{"Mast/FrontLifter/Forks", "Picked"}})},
    {"Digger",
     3,
     true,
     {{8, "Arm", Reading::LocalX, -45, 10, 30, "Arm/Bucket"},
      {9, "Arm/Bucket", Reading::LocalX, -60, 70, 50, "Arm/Bucket/Teeth"}},
     with({{"Arm/Bucket", "bucket"}})},
    {"TransPortTruck", 4, false, {}, kPlayer},
    {"RoadRoller", 5, false, {}, with({{"RollerContact", "Roller"}})},
    {"ConcreteMahine", 6, false, {}, kPlayer},
    {"Pourcrane",
     7,
     false,
     {{6, "Turntable", Reading::LocalY, -90, 90, 15, "Turntable/Joint1/Section1/Joint2"},
      {3, "Turntable/Joint1/Section1", Reading::Clip, 0, 1, 0.42f, "Turntable/Joint1/Section1/Joint2"},
      {4, "Turntable/Joint1/Section1/Joint2/Section2", Reading::Clip, 0, 1, 0.2f,
       "Turntable/Joint1/Section1/Joint2/Section2/Joint3"},
      {5, "Turntable/Joint1/Section1/Joint2/Section2/Joint3/Section3", Reading::Clip, 0, 1, 0.26f,
       "Turntable/Joint1/Section1/Joint2/Section2/Joint3/Section3/ConcreteBucket"}},
     with({{"Turntable/Joint1/Section1/Joint2/Section2/Joint3/Section3/ConcreteBucket", "bucket"}})},
    {"Hukcrane",
     8,
     false,
     {{12, "Turntable", Reading::EndlessY, 0, 360, 15, "Turntable/Arm1/Telescope/Arm2/HookPivot"},
      {10, kCraneArm, Reading::LocalX, 30, 60, 10, "Turntable/Arm1/Telescope/Arm2/HookPivot"},
      {11, "Turntable/Arm1/Telescope/Arm2", Reading::PosY, 0.03f, 0.2f, 0.1f,
       "Turntable/Arm1/Telescope/Arm2/HookPivot"},
      {13, "HookRig", Reading::Clip, 0, 1, 0.5f, "HookRig/Hook"}},
     with({{"HookRig/Hook", "bucket"}})},
    {"RoadConcreteMachine", 9, true, {}, kPlayer},
    {"sandThrower", 10, false, {}, with({{"SpreadZone", "Dest"}})},
    {"NewTransPortTruck", 11, false, {}, with({{"Chassis/ParkSensor", "car1"}})},
    {"Slab", 12, true, {}, with({{"LayZone", "Dest"}})},
    {"oldtruck", 13, false, kDumpBody, with({{"DumpBody/BedVolume", "truckbody"}})},
    {"bladeblower", 14, true, {}, kPlayer},
    {"cutter", 15, true, {}, kPlayer},
    {"towercrane",
     16,
     true,
     {{12, "UpperTower/SlewBase/Slew", Reading::Clip, 0, 1, 0.07f, "UpperTower/SlewBase/Slew/Trolley"},
      {10, "UpperTower/SlewBase/Slew/Trolley", Reading::Clip, 0, 1, 0.13f, "UpperTower/SlewBase/Slew/Trolley"},
      {11, "UpperTower", Reading::Clip, 0, 1, 0.26f, "UpperTower/SlewBase/Slew/Trolley"},
      {13, "HookRig", Reading::Clip, 0, 1, 0.5f, "HookRig/Hook"}},
     with({{"HookRig/Hook", "bucket"}})},
};

class VehiclePrefabsTest : public hs::test::EngineFixture, public ::testing::WithParamInterface<VehicleKind> {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SliderHandler::resetValues();
  }
  void TearDown() override {
    SliderHandler::resetValues();
    VehicleSelectionScript::isProVehicle = false;
    EngineFixture::TearDown();
  }

  // The slot switches on the version the garage chose; levels place the tower crane's themselves.
  hs::GameObject* place(const VehicleKind& kind, bool pro) {
    hs::Engine::get().reset();
    // Both the stored status and the static choice are set before the scene loads, so the slot
    // finds them when it picks a version.
    hs::SettingsStore::setInt("Vehicle" + std::to_string(kind.number) + "Status", pro ? 1 : 0);
    VehicleSelectionScript::isProVehicle = pro;
    json ground = {{"name", "Ground"},
                   {"position", {0, -0.5, 0}},
                   {"components", {{{"type", "BoxCollider"}, {"size", {400, 1, 400}}}}}};
    json slot = {{"name", "Slot"}, {"prefab", std::string("prefabs/vehicles/") + kind.name}};
    loadJson("Site", {{"objects", {ground, slot}}});
    if (kind.number == 16 && pro) {
      at("/Slot/Standard")->setActive(false);
      at("/Slot/Pro")->setActive(true);
    }
    frames(1);
    return at(pro ? "/Slot/Pro" : "/Slot/Standard");
  }

  // Turns a joint's pose into one number in the unit of its limits. signedAngle() lets angles be
  // compared with limits below zero, such as -35; EndlessY keeps the plain angle because works()
  // wraps the difference itself. Clip needs an Animator on the part itself.
  static float read(hs::GameObject& part, Reading r) {
    const hs::Transform& t = part.transform();
    switch (r) {
      case Reading::LocalX:
        return signedAngle(t.localEulerAngles().x);
      case Reading::LocalY:
        return signedAngle(t.localEulerAngles().y);
      case Reading::EndlessY:
        return t.localEulerAngles().y;
      case Reading::WorldX:
        return signedAngle(t.eulerAngles().x);
      case Reading::PosY:
        return t.localPosition.y;
      case Reading::Clip:
        return part.getComponent<hs::Animator>()->normalizedTime();
    }
    return 0.0f;
  }

  // Degrees from the forward direction on the ground: 0 along +z, 90 along +x. The value jumps
  // between 180 and -180, so callers wrap differences with std::remainder.
  static float heading(const hs::GameObject& v) {
    glm::vec3 f = v.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  static void hold(std::initializer_list<const char*> keys, double seconds) {
    for (const char* k : keys) hs::Input::pressKey(k);
    step(seconds);
    for (const char* k : keys) hs::Input::releaseKey(k);
  }

  // The order matters: settle, drive, stop, turn, stop, then for a tracked machine a turn without
  // the forward key. Space is held between runs so that one run's speed does not count in the
  // next.
  void drives(hs::GameObject& v, bool tracked) {
    step(1.0);
    EXPECT_GT(v.transform().up().y, 0.99f) << "stands on its wheels";
    glm::vec3 start = v.transform().position(), forward = v.transform().forward();
    hold({"Up"}, 3.0);
    EXPECT_GT(glm::dot(v.transform().position() - start, forward), 2.0f) << "drives forward";
    hold({"Space"}, 3.0);
    float before = heading(v);
    hold({"Up", "Right"}, 3.0);
    // Wrapped into -180 to 180: from 170 to -160 the plain difference is -330, the remainder 30.
    EXPECT_GT(std::remainder(heading(v) - before, 360.0f), 15.0f) << "turns right";
    hold({"Space"}, 3.0);
    if (!tracked) return;
    glm::vec3 here = v.transform().position();
    before = heading(v);
    hold({"Left"}, 2.0);
    EXPECT_LT(std::remainder(heading(v) - before, 360.0f), -10.0f) << "a tracked machine turns on the spot";
    EXPECT_LT(glm::length(v.transform().position() - here), 0.6f);
  }

  // Drives one joint each way to its limits, checking every frame that it keeps within them.
  void works(hs::GameObject& v, const Joint& j) {
    // These assertions return from works() alone, so the test goes on to the next joint after a
    // wrong path.
    hs::GameObject* part = v.find(j.part);
    hs::GameObject* tip = v.find(j.tip);
    ASSERT_NE(part, nullptr) << j.part;
    ASSERT_NE(tip, nullptr) << j.tip;
    // Time for the full range plus half a second to spare. For Crane's turntable, 180 degrees at
    // 15 a second take 12 s, so 750 frames are run each way.
    double seconds = (j.max - j.min) / j.rate + 0.5;
    float reached[2] = {0, 0};
    glm::vec3 tipAt[2];
    for (int side = 0; side < 2; ++side) {
      // Which sign leads to which limit is left open: the smaller and larger end values are
      // compared with min and max below.
      sliderValue(j.slider) = side == 0 ? 1.0f : -1.0f;
      float lowest = 1e9f, highest = -1e9f;
      for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        frames(1);
        float value = read(*part, j.reading);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
      }
      if (j.reading != Reading::EndlessY) {
        EXPECT_GE(lowest, j.min - 0.05f) << "slider " << j.slider;
        EXPECT_LE(highest, j.max + 0.05f) << "slider " << j.slider;
      }
      reached[side] = read(*part, j.reading);
      tipAt[side] = tip->transform().position();
    }
    // Released before the next joint is tried, as the static value would otherwise go on driving
    // this one.
    sliderValue(j.slider) = 0.0f;
    // At 15 degrees a second a full circle takes 24 s, and the spare half second adds 7.5 degrees.
    // The way back undoes the turn, so the two end angles lie 367.5 apart, which wraps to 7.5 and
    // passes the bound of 5.
    if (j.reading == Reading::EndlessY) {
      EXPECT_GT(std::abs(std::remainder(reached[1] - reached[0], 360.0f)), 5.0f) << "slider " << j.slider;
    } else {
      // Angles get 0.05 degrees. Metres and clip fractions need the tighter 0.001, since
      // Hukcrane's extension runs from 0.03 to 0.2 in total.
      float tolerance =
          j.reading == Reading::LocalX || j.reading == Reading::LocalY || j.reading == Reading::WorldX ? 0.05f : 1e-3f;
      EXPECT_NEAR(std::min(reached[0], reached[1]), j.min, tolerance) << "slider " << j.slider << " reaches its limit";
      EXPECT_NEAR(std::max(reached[0], reached[1]), j.max, tolerance) << "slider " << j.slider << " reaches its limit";
    }
    EXPECT_GT(glm::length(tipAt[1] - tipAt[0]), 0.3f) << "slider " << j.slider << " moves " << j.tip;
  }

  // The distinct colours under root, without alpha or how often each occurs. Passing true includes
  // inactive children, which the pro version needs, as it is switched off when its colours are
  // read.
  static std::set<std::vector<float>> colours(const hs::GameObject& root) {
    std::set<std::vector<float>> out;
    for (auto* m : root.getComponentsInChildren<hs::MeshRenderer>(true)) {
      glm::vec4 c = m->color();
      out.insert({c.r, c.g, c.b});
    }
    return out;
  }
};

TEST_P(VehiclePrefabsTest, BothVersionsDriveTurnAndWorkEveryJointWithinItsLimits) {
  const VehicleKind& kind = GetParam();
  for (bool pro : {false, true}) {
    SCOPED_TRACE(pro ? "pro" : "standard");
    hs::GameObject* v = place(kind, pro);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->activeInHierarchy());
    EXPECT_FALSE(at(pro ? "/Slot/Standard" : "/Slot/Pro")->activeSelf());
    ASSERT_NE(v->getComponent<hs::Rigidbody>(), nullptr);
    auto* driving = v->getComponent<hs::VehicleController>();
    ASSERT_NE(driving, nullptr);
    EXPECT_EQ(driving->tracked, kind.tracked);
    for (const Tagged& t : kind.tags) {
      hs::GameObject* o = std::string(t.part) == "." ? v : v->find(t.part);
      ASSERT_NE(o, nullptr) << t.part;
      EXPECT_EQ(o->tag, t.tag) << t.part;
      EXPECT_NE(o->getComponent<hs::Collider>(), nullptr) << t.part << " is met through its collider";
    }
    drives(*v, kind.tracked);
    for (const Joint& j : kind.joints) works(*v, j);
  }
}

// Loads one scene and reads the pro version while it is inactive, so this compares settings and
// colours, not motion. Turn speed is compared for tracked machines alone.
TEST_P(VehiclePrefabsTest, TheProVersionIsFasterStrongerAndLooksDifferent) {
  const VehicleKind& kind = GetParam();
  hs::GameObject* standard = place(kind, false);
  auto* slow = standard->getComponent<hs::VehicleController>();
  hs::GameObject* pro = at("/Slot/Pro");
  auto* fast = pro->getComponent<hs::VehicleController>();
  EXPECT_GT(fast->maxSpeed, slow->maxSpeed);
  EXPECT_GT(fast->motorForce, slow->motorForce);
  if (kind.tracked) {
    EXPECT_GT(fast->turnSpeed, slow->turnSpeed);
  }
  EXPECT_NE(colours(*standard), colours(*pro));
}

INSTANTIATE_TEST_SUITE_P(AllKinds, VehiclePrefabsTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<VehicleKind>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
