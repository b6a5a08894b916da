/*
 * Drives a simulated vehicle through whole scenes and checks what a player would see: distance
 * covered, heading, lean and standstill. A test builds its scene from JSON, lets the vehicle
 * settle where it stands on ground, then feeds key presses or named button calls and advances time
 * by frames or, for the pressure brake, by physics steps. Results are read back from the
 * controller, its rigidbody and the transforms. Keys stay pressed until released, so the order of
 * press, run and release decides what is being measured. The fixture resets the process-wide
 * switches around every test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/TypeRegistry.h"
#include "tests/engine/vehicle/VehicleFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

class VehicleControllerTest : public VehicleFixture {};

// The park at z 25..37 reports through a probe, as a parking task would see it.
TEST_F(VehicleControllerTest, DrivenByTheArrowKeysItReachesTheParkAndStopsInside) {
  scene({flatGround(), vehicle("Truck", {0, 0.5f, 0}),
         object("Park", {0, 1, 31}, {box({6, 2, 12}, true), probe("park")})});
  frames(30);  // settle on the springs
  Input::pressKey("Up");
  auto entered = [] { return !probeLog().empty(); };
  // At 60 frames a second this allows up to 600 frames. The assertion must stop the test on
  // failure, because front() on an empty log would be undefined.
  ASSERT_TRUE(until(entered, 10.0));
  EXPECT_EQ(probeLog().front(), "park.enter(Truck)");
  EXPECT_GT(car().speed(), 20.0f);
  Input::releaseKey("Up");
  Input::pressKey("Space");
  ASSERT_TRUE(until([&] { return car().speed() < 0.01f; }, 5.0));
  // One second with the brake held and another with it released show that the vehicle neither
  // creeps nor rolls back once it has stopped.
  frames(60);
  Input::releaseKey("Space");
  frames(60);
  EXPECT_LT(car().speed(), 0.01f);
  glm::vec3 p = where();
  // The park box is 12 long around z 31, so it spans 25 to 37. The chassis is 4 long, hence 2 to
  // either side of the position, which must therefore lie between 27 and 35.
  EXPECT_GT(p.z - 2.0f, 25.0f);  // the whole vehicle is inside
  EXPECT_LT(p.z + 2.0f, 37.0f);
  EXPECT_NEAR(p.x, 0.0f, 0.2f);
  EXPECT_GT(at("/Truck")->transform().up().y, 0.999f);
  EXPECT_EQ(probeLog().back(), "park.stay(Truck)");
}

TEST_F(VehicleControllerTest, TopSpeedHoldsAndReverseGoesBack) {
  scene({flatGround(), vehicle("Truck", {0, 0.5f, 0}, {{"maxSpeed", 30}})});
  frames(30);
  Input::pressKey("Up");
  // Eight seconds at full throttle, enough to reach the limit of 30 and stay there. Together the
  // next two checks accept speeds from 28.5 to 30.5, tighter above than below.
  frames(8 * 60);
  EXPECT_NEAR(car().speed(), 30.0f, 1.5f);
  EXPECT_LE(car().speed(), 30.5f);
  // Down while moving forward brakes first, then reverses.
  Input::releaseKey("Up");
  Input::pressKey("Down");
  // Two frames let the new key take effect while the vehicle is still rolling forward, which is
  // the phase where the brake is on and the throttle is zero.
  frames(2);
  EXPECT_TRUE(car().braking());
  EXPECT_EQ(car().throttle(), 0.0f);
  // The dot product with the forward direction is signed, so a value below -1 proves motion
  // backwards and not just a low speed. Down stays pressed throughout, so the change from braking
  // to reversing happens without a new key press.
  ASSERT_TRUE(
      until([&] { return glm::dot(car().rigidbody()->velocity(), at("/Truck")->transform().forward()) < -1.0f; }, 6.0));
  EXPECT_FALSE(car().braking());
  EXPECT_LT(car().throttle(), 0.0f);
}

struct TurnCase {
  const char* name;
  bool tracked;
  bool turns;
};
// GoogleTest finds this by argument-dependent lookup, so it has to live in the same namespace as
// TurnCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

// The parameter interface is mixed in separately because the fixture already brings GoogleTest's
// Test base; TestWithParam would add a second one.
class TurnOnTheSpotTest : public VehicleFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnOnTheSpotTest, SteeringAtRest) {
  scene({flatGround(), vehicle("Truck", {0, 0.5f, 0}, {{"tracked", GetParam().tracked}})});
  frames(30);
  glm::vec3 start = where();
  Input::pressKey("Right");
  frames(2 * 60);
  // The heading is 0 along +z and grows towards +x, so a right turn is positive. Two seconds at 45
  // degrees a second give 90, well clear of the jump at 180.
  float turned = headingDegrees();
  if (GetParam().turns) {
    EXPECT_NEAR(turned, 90.0f, 10.0f);  // 45 degrees a second, to the right
  } else {
    EXPECT_NEAR(turned, 0.0f, 0.5f);
  }
  // Height is left out of the drift, so movement on the springs does not count as leaving the
  // spot.
  glm::vec3 drift = where() - start;
  EXPECT_LT(glm::length(glm::vec2(drift.x, drift.z)), 0.2f);
  Input::releaseKey("Right");
  frames(30);  // the steering eases back within a quarter second
  float settled = headingDegrees();
  // Easing evenly from 45 degrees a second to zero over a quarter second adds about 5.6 degrees
  // (45 * 0.25 / 2), which the tolerance of 8 covers.
  EXPECT_NEAR(settled, turned, 8.0f);
  frames(60);
  EXPECT_NEAR(headingDegrees(), settled, 0.2f);  // and then it holds its heading
}

// The generated names become test name suffixes, so they must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Vehicles, TurnOnTheSpotTest,
                         ::testing::Values(TurnCase{"Tracked", true, true}, TurnCase{"Wheeled", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleControllerTest, WheeledTurnsWhileDrivingAndStaysOnItsWheels) {
  scene({flatGround(), vehicle("Truck", {0, 0.5f, 0})});
  frames(30);
  Input::pressKey("Up");
  frames(4 * 60);
  Input::pressKey("Right");
  // The y of the up vector is the cosine of the lean, so 1 is upright and a good starting maximum.
  // Sampling after every frame catches a brief tilt that a check at the end would miss; the limit
  // of 0.95 is about 18 degrees.
  float lowest = 1.0f;
  float before = headingDegrees();
  for (int i = 0; i < 6 * 60; ++i) {
    frames(1);
    lowest = std::min(lowest, at("/Truck")->transform().up().y);
  }
  EXPECT_GT(lowest, 0.95f);  // leans a little at most
  EXPECT_GT(std::abs(headingDegrees() - before), 45.0f);
}

TEST_F(VehicleControllerTest, BrakedOnASlopeItStandsStill) {
  // A 12 degree ramp rising toward +z.
  json ramp = object("Ramp", {0, 0, 0}, {box({60, 1, 200})});
  ramp["rotation"] = {-12, 0, 0};
  scene({ramp, vehicle("Truck", {0, 1.2f, 0})});
  // The vehicle is tilted to match the ramp before the first frame, so that it settles on four
  // wheels and does not drop onto one axle.
  at("/Truck")->transform().setLocalEulerAngles({-12, 0, 0});
  Input::pressKey("Space");
  // The springs get 1.5 seconds to settle with the brake on before the reference position is
  // taken; otherwise that movement would count as slipping.
  frames(90);
  glm::vec3 held = where();
  frames(3 * 60);
  EXPECT_LT(glm::length(where() - held), 0.01f);
  EXPECT_LT(car().speed(), 0.05f);
  // And it climbs.
  Input::releaseKey("Space");
  Input::pressKey("Up");
  frames(3 * 60);
  EXPECT_GT(where().z, held.z + 10.0f);
  // Lying flat on a 12 degree slope already gives about 0.978, so the limit of 0.95 leaves roughly
  // 6 degrees of extra pitch while climbing.
  EXPECT_GT(at("/Truck")->transform().up().y, 0.95f);
}

TEST_F(VehicleControllerTest, DisabledItBrakesToRestWhateverIsPressed) {
  scene({flatGround(), vehicle("Truck", {0, 0.5f, 0})});
  frames(30);
  Input::pressKey("Up");
  frames(3 * 60);
  ASSERT_GT(car().speed(), 20.0f);
  // Up is still pressed here and stays so to the end, so coming to rest shows that a disabled
  // controller brakes by itself and takes no throttle from the key.
  car().setEnabled(false);
  ASSERT_TRUE(until([&] { return car().speed() < 0.01f; }, 4.0));
  glm::vec3 stopped = where();
  frames(60);
  EXPECT_LT(glm::length(where() - stopped), 0.01f);
}

TEST_F(VehicleControllerTest, PressureBrakeTakesTwiceTheStepTimeOffEachStep) {
  // Floating: nothing but the pressure brake changes the velocity.
  json settings = {{"readKeyboard", false}};
  json truck = vehicle("Truck", {0, 50, 0}, settings);
  // Index 0 is the rigidbody, 1 the chassis box and 2 the controller, in the order vehicle() lists
  // them. Gravity and angular drag are removed so that the exact velocity comparison below can
  // hold.
  truck["components"][0]["useGravity"] = false;
  truck["components"][0]["angularDrag"] = 0.0f;
  scene({truck});
  PhysicsFixture::steps(1);
  Rigidbody& rb = *car().rigidbody();
  rb.setVelocity({6, -2, 10});
  PhysicsFixture::steps(2);
  EXPECT_EQ(rb.velocity(), glm::vec3(6, -2, 10));  // off: untouched
  VehicleController::pressureBrake = true;
  glm::vec3 v = rb.velocity();
  for (int i = 0; i < 25; ++i) {
    PhysicsFixture::steps(1);
    // The expected value is built from the previous measured velocity, so rounding errors do not
    // pile up over the 25 steps and a wrong step is reported by its number.
    glm::vec3 expected = v * (1.0f - 2.0f * Time::fixedDeltaTime);
    EXPECT_LT(glm::length(rb.velocity() - expected), 1e-5f) << "step " << i;
    v = rb.velocity();
  }
  // With a step of 0.02 s the factor is 1 - 2 * 0.02 = 0.96. The starting speed is about 11.83,
  // and 0.96 to the 25th is about 0.36, which leaves roughly 4.26.
  EXPECT_NEAR(glm::length(v), glm::length(glm::vec3(6, -2, 10)) * std::pow(0.96f, 25.0f), 1e-3f);
  VehicleController::pressureBrake = false;
  PhysicsFixture::steps(3);
  EXPECT_LT(glm::length(rb.velocity() - v), 1e-6f);
}

TEST_F(VehicleControllerTest, OnScreenButtonsDrive) {
  scene({flatGround(), vehicle("Truck", {0, 0.5f, 0}, {{"readKeyboard", false}})});
  frames(30);
  Input::pressKey("Up");  // ignored without the keyboard
  ASSERT_TRUE(TypeRegistry::call(car(), "GasDown", nullptr));
  frames(2 * 60);
  EXPECT_GT(where().z, 5.0f);
  TypeRegistry::call(car(), "GasUp", nullptr);
  TypeRegistry::call(car(), "RightDown", nullptr);
  frames(10);
  EXPECT_GT(car().steer(), 0.5f);
  TypeRegistry::call(car(), "RightUp", nullptr);
  TypeRegistry::call(car(), "BrakeDown", nullptr);
  frames(2);
  EXPECT_TRUE(car().braking());
  // Brakes, then reverses.
  auto forward = [&] { return glm::dot(car().rigidbody()->velocity(), at("/Truck")->transform().forward()); };
  EXPECT_TRUE(until([&] { return forward() < -0.5f; }, 6.0));
  TypeRegistry::call(car(), "BrakeUp", nullptr);
  ASSERT_TRUE(until([&] { return car().speed() < 0.01f; }, 10.0));  // rolls to a stop
}

TEST_F(VehicleControllerTest, WheelObjectsAreReadAndTurned) {
  // The empty list keeps vehicle() from filling in its default wheel positions, and the key is
  // then erased again, so the child objects are the source left for the wheels.
  json settings = {{"wheelPositions", json::array()}};
  json truck = vehicle("Truck", {0, 0.5f, 0}, settings);
  truck["components"][2].erase("wheelPositions");
  for (auto [name, x, z] : {std::tuple{"WheelFL", -0.9f, 1.4f},
                            {"WheelFR", 0.9f, 1.4f},
                            {"WheelRL", -0.9f, -1.4f},
                            {"WheelRR", 0.9f, -1.4f}})
    truck["children"].push_back(object(name, {x, 0, z}, {}));
  scene({flatGround(), truck});
  frames(30);
  ASSERT_EQ(at("/Truck")->getComponent<VehicleController>()->rigidbody()->centerOfMass(), glm::vec3(0, 0, 0));
  Input::pressKey("Up");
  Input::pressKey("Left");
  frames(20);
  GameObject* front = at("/Truck/WheelFL");
  GameObject* rear = at("/Truck/WheelRL");
  // Taking out the vehicle's own rotation leaves the wheel's turn relative to the body, so the
  // result does not depend on where the vehicle is heading by now.
  glm::quat frontTurn = glm::inverse(at("/Truck")->transform().rotation()) * front->transform().rotation();
  EXPECT_LT(frontTurn.y * 2.0f, -0.1f);  // steered left about the vehicle's up
  // This is the wheel's own z direction in the vehicle's frame. Spinning about x moves it within
  // the y-z plane, so x stays 0 while z leaves 1; steering would show up in x.
  glm::vec3 rearAxle =
      glm::inverse(at("/Truck")->transform().rotation()) * rear->transform().rotation() * glm::vec3(0, 0, 1);
  EXPECT_NEAR(rearAxle.x, 0.0f, 1e-3f);  // rear wheels only spin
  EXPECT_NE(rearAxle.z, 1.0f);
  glm::vec3 local = at("/Truck")->transform().inverseTransformPoint(rear->transform().position());
  EXPECT_NEAR(local.x, -0.9f, 1e-3f);
  EXPECT_NEAR(local.y, 0.0f, 0.15f);  // rides on its spring near the rest position
}

TEST_F(VehicleControllerTest, ActiveIsTheFirstEnabledVehicle) {
  EXPECT_EQ(VehicleController::active(), nullptr);
  scene({flatGround(), vehicle("A", {0, 0.5f, 0}), vehicle("B", {10, 0.5f, 0})});
  EXPECT_EQ(VehicleController::active(), &car("/A"));
  car("/A").setEnabled(false);
  EXPECT_EQ(VehicleController::active(), &car("/B"));
  // Here the whole object is switched off, where A had just its component disabled; either one
  // takes a vehicle out of the choice.
  at("/B")->setActive(false);
  EXPECT_EQ(VehicleController::active(), nullptr);
  car("/A").setEnabled(true);
  EXPECT_EQ(VehicleController::active(), &car("/A"));
}

}  // namespace
}  // namespace hs::test
