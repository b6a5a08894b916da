/*
 * Puts parking bays, a track section, a hint zone and a pulsing marker through real trigger
 * contacts and checks what each leaves behind. The parking tests share one scene: a car whose
 * sensor stays in a bay fills the HUD bar, the first full bar brings in a second car and bay, and
 * the second completes the mission. The other tests build their own sites and move a tagged part
 * into a trigger. Objects are looked up by path, so a destroyed one gives null while a
 * switched-off one is still found.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Outline.h"
#include "engine/vehicle/VehicleController.h"
#include "game/machines/SlabeManger.h"
#include "game/mission/VehicleManagerScript.h"
#include "game/sitetasks/ChangeOutline.h"
#include "game/sitetasks/VehiclePark.h"
#include "tests/game/sitetasks/SiteFixture.h"

namespace {

using json = nlohmann::json;

// Tests on this plain fixture call site() themselves; ParkingTest derives from it and builds the
// shared car scene in SetUp.
class ParkingTracksTest : public SiteFixture {};

// Two vehicles on the ground, each with its tagged sensor two levels below
// its root, a bay for each and the level's vehicle counter.
class ParkingTest : public ParkingTracksTest {
protected:
  // The bay reacts to the sensor's tag, yet parking has to switch off the controller and freeze
  // the body, which both sit on the root.
  static json car(const std::string& name, const std::string& tag, glm::vec3 p) {
    json drive = {{"type", "VehicleController"},
                  {"readKeyboard", false},
                  {"wheelPositions", {{-0.9f, 0, 1.4f}, {0.9f, 0, 1.4f}, {-0.9f, 0, -1.4f}, {0.9f, 0, -1.4f}}}};
    // With its centre at 0.6 the chassis spans 0.2 to 1.0 above the root, clear of the wheel
    // positions at height 0, so the car rests on its wheels and not on its box.
    json chassis = box({2, 0.8f, 4});
    chassis["center"] = {0, 0.6f, 0};
    return object(name, "Untagged", p, {body(false, 1500), chassis, drive},
                  json::array({object("Body", "Untagged", {0, 0, 0}, {},
                                      json::array({object("Sensor", tag, {0, 0.6f, 0}, {box({1, 0.5f, 1}, true)})}))}));
  }
  // Keys in extra are merged over the plain bay, so a bay gets a second car or a pivot without
  // another builder.
  static json bay(const std::string& name, glm::vec3 p, json extra = json::object()) {
    json park = {{"type", "VehiclePark"}};
    park.update(extra);
    return object(name, "Untagged", p, {box({4, 3, 6}, true), park});
  }
  void SetUp() override {
    ParkingTracksTest::SetUp();
    site(json::array(
        {object("Ground", "Untagged", {0, -0.5f, 0}, {box({200, 1, 200})}),
         object("Counter", "Untagged", {0, 0, 0},
                {{{"type", "VehicleManagerScript"}, {"ParkingPositions", {"/Bay2"}}}}),
         car("Car1", "car1", {0, 0.5f, 0}), inactive(car("Car2", "car2", {-20, 0.5f, 0})),
         bay("Bay1", {20, 1, 0}, {{"SecondCar", "/Car2"}}),
         inactive(bay("Bay2", {40, 1, 0}, {{"isChangePos", true}, {"newYpos", 5}, {"pivotpoint", "/Pivot"}})),
         object("Pivot", "Untagged", {0, 0, 0}, {})}));
    seconds(0.5);  // the cars settle on their wheels
  }
  // The car's body is dynamic, so its speed is cleared too; otherwise it could roll on out of the
  // bay it was just put in.
  static void moveCar(const std::string& path, glm::vec3 p) {
    at(path)->transform().setPosition(p);
    at(path)->getComponent<hs::Rigidbody>()->setVelocity(glm::vec3(0.0f));
  }
};

TEST_F(ParkingTest, TheFirstVehicleParksForGoodAndBringsInTheSecond) {
  moveCar("/Car1", {20, 0.5f, 0});
  // The bar gains about 0.005 a step, which fills it in 4 s: 195 steps give roughly 0.975, and the
  // next ten pass step 200, where the car parks and the bar returns to 0.
  steps(195);
  EXPECT_GT(fill(), 0.95f);
  EXPECT_FALSE(at("/Car2")->activeSelf());
  steps(10);
  EXPECT_EQ(fill(), 0.0f);
  EXPECT_TRUE(at("/Car2")->activeSelf());
  EXPECT_TRUE(at("/Bay2")->activeSelf());
  EXPECT_EQ(at("/Car1/Body/Sensor")->tag, "Untagged");
  EXPECT_FALSE(at("/Car1")->getComponent<hs::VehicleController>()->enabled());
  EXPECT_TRUE(at("/Car1")->getComponent<hs::Rigidbody>()->isKinematic());
  EXPECT_TRUE(shown("/Canvas/ObjectiveDialog"));
  EXPECT_FALSE(GamePlayScript::GameComplete);
  seconds(1.1);
  EXPECT_EQ(at("/Bay1"), nullptr);  // a bay serves one parking

  moveCar("/Car2", {40, 0.5f, 0});
  seconds(4.2);
  EXPECT_EQ(completions(), 1);
  // The pivot lands on the bay's own position raised by newYpos: the bay is at height 1, and 1 + 5
  // = 6.
  EXPECT_NEAR(glm::distance(at("/Pivot")->transform().position(), glm::vec3(40, 6, 0)), 0.0f, 1e-4f);
  EXPECT_EQ(at("/Pivot")->parent(), nullptr);
}

TEST_F(ParkingTest, EachExitCostsATenthAndTheBarNeverGoesBelowZero) {
  moveCar("/Car1", {20, 0.5f, 0});
  steps(40);
  EXPECT_NEAR(fill(), 0.2f, 0.011f);
  // From 0.2, each round takes 0.1 for the exit and earns about 0.01 in the two steps back inside:
  // 0.11, then 0.02, then a floor of 0 and 0.01 again. Without the floor the third exit would
  // leave a negative bar.
  for (int i = 0; i < 3; ++i) {
    moveCar("/Car1", {0, 0.5f, 0});
    steps(2);
    moveCar("/Car1", {20, 0.5f, 0});
    steps(2);
  }
  EXPECT_LT(fill(), 0.05f);
  moveCar("/Car1", {0, 0.5f, 0});
  steps(2);
  EXPECT_EQ(fill(), 0.0f);
}

TEST_F(ParkingTracksTest, ASectionLaysItsPiecesOneByOneOnce) {
  json pieces = json::array();
  for (int i = 0; i < 3; ++i)
    pieces.push_back(inactive(object("Piece" + std::to_string(i), "Untagged", {0, 0, 1.0f * i}, {})));
  site(
      json::array({object("Slab", "Untagged", {0, 0, 0}, {{{"type", "SlabeManger"}}}),
                   object("Section", "Untagged", {0, 0, 0}, {box({2, 1, 4}, true), {{"type", "ManageTracks"}}}, pieces),
                   part("Layer", "Dest", {0, 8, 0})}));
  place("/Layer", {0, 0, 0});
  steps(2);
  EXPECT_EQ(SlabeManger::Instance->fillingsand, 1);
  EXPECT_FALSE(at("/Section")->getComponent<hs::Collider>()->enabled());
  EXPECT_TRUE(at("/Section/Piece0")->activeSelf());
  EXPECT_FALSE(at("/Section/Piece1")->activeSelf());
  seconds(0.12);
  EXPECT_TRUE(at("/Section/Piece1")->activeSelf());
  EXPECT_FALSE(at("/Section/Piece2")->activeSelf());
  seconds(0.5);
  EXPECT_TRUE(at("/Section/Piece2")->activeSelf());
  // Leaving and coming back must not count a second time; the section switched its collider off at
  // the first contact, so there is no trigger left to enter.
  place("/Layer", {0, 8, 0});
  steps(2);
  place("/Layer", {0, 0, 0});
  steps(2);
  EXPECT_EQ(SlabeManger::Instance->fillingsand, 1);
}

TEST_F(ParkingTracksTest, TheHintZonePointsAtTheCutterButtonOnce) {
  site(json::array({object("Hint", "Untagged", {0, 0, 0}, {box({3, 3, 3}, true), {{"type", "CheckPlayer"}}}),
                    part("Machine", "Player", {0, 8, 0})}));
  place("/Machine", {0, 0, 0});
  steps(2);
  EXPECT_TRUE(at("/Canvas/Controls/CutterBtn/CutterGlow")->activeSelf());
  EXPECT_EQ(at("/Hint"), nullptr);
}

TEST_F(ParkingTracksTest, TheOutlinePulsesUntilPickedAndTheMarkerGoes) {
  // The width is a triangle wave from 1 to 4 and back every 2 s. At 4.25 s the phase is 0.25, a
  // quarter of the way up: 1 + 3 * 0.25 = 1.75.
  const double times[] = {0.0, 0.5, 1.0, 1.5, 2.0, 3.0, 4.25};
  const float widths[] = {1.0f, 2.5f, 4.0f, 2.5f, 1.0f, 4.0f, 1.75f};
  for (size_t i = 0; i < std::size(times); ++i)
    EXPECT_FLOAT_EQ(ChangeOutline::pulseWidth(times[i]), widths[i]) << times[i];

  site(json::array(
      {object("Marker", "Untagged", {0, 0, 0},
              {box({2, 2, 2}, true), {{"type", "Outline"}}, {{"type", "ChangeOutline"}, {"isChange", true}}}),
       object("Held", "Untagged", {6, 0, 0},
              {{{"type", "Outline"}, {"outlineWidth", 2.5}},
               {{"type", "ChangeOutline"}, {"isChange", true}, {"isPicked", true}}}),
       part("Forks", "Picked", {0, 8, 0})}));
  steps(1);
  hs::Outline& outline = *at("/Marker")->getComponent<hs::Outline>();
  // The pulse follows the global clock, not the time since the marker appeared. The second check
  // 0.7 s later catches a width that was set once and then left alone.
  EXPECT_FLOAT_EQ(outline.width(), ChangeOutline::pulseWidth(hs::Time::time()));
  seconds(0.7);
  EXPECT_FLOAT_EQ(outline.width(), ChangeOutline::pulseWidth(hs::Time::time()));
  EXPECT_FLOAT_EQ(at("/Held")->getComponent<hs::Outline>()->width(), 2.5f);
  place("/Forks", {0, 0, 0});
  steps(2);
  EXPECT_FALSE(at("/Marker")->activeSelf());
}

}  // namespace
