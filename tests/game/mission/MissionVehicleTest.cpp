/*
 * Puts a physics vehicle into the mission scene and checks where the two meet: completion freezes
 * the vehicle and sets the camera circling, and the on-screen controls drive and brake it. Tests
 * that need the truck call startMission, addVehicle and letIn in that order, then act through
 * GamePlayScript or the hold buttons. The brake and orbit flags are static and outlive a scene, so
 * the fixture resets them.
 */
#include "engine/ui/HoldButton.h"
#include "engine/vehicle/DrivingCamera.h"
#include "tests/engine/vehicle/VehicleFixture.h"
#include "tests/game/mission/MissionFixture.h"
#include "tests/support/RunGame.h"

namespace {

using hs::test::VehicleFixture;

// The mission scene with a drivable vehicle standing on flat ground beside it.
class MissionVehicleTest : public MissionFixture {
protected:
  void SetUp() override {
    MissionFixture::SetUp();
    hs::DrivingCamera::orbit = false;
  }
  void TearDown() override {
    // A brake still held when a test ends would otherwise stay set for the vehicle of the next
    // one.
    hs::VehicleController::pressureBrake = false;
    hs::DrivingCamera::orbit = false;
    MissionFixture::TearDown();
  }
  hs::VehicleController& addVehicle() {
    // The truck starts at height 0.5; the 30 frames give it time to drop and settle before a test
    // measures position or speed.
    loadJson("Yard", {{"objects", {VehicleFixture::flatGround(), VehicleFixture::vehicle("Truck", {0, 0.5f, 0})}}});
    frames(30);
    return *at("/Truck")->getComponent<hs::VehicleController>();
  }
  // The name must be a child of CarControls that carries a HoldButton, since the result is
  // dereferenced directly.
  hs::HoldButton& hold(const std::string& name) {
    return *at("/Canvas/Controls/CarControls/" + name)->getComponent<hs::HoldButton>();
  }
};

TEST_F(MissionVehicleTest, CompletionFreezesTheVehicleAndCirclesTheCamera) {
  startMission(1);
  hs::VehicleController& truck = addVehicle();
  letIn();
  GamePlayScript::instance->ShowGameComplete();
  EXPECT_TRUE(truck.rigidbody()->isKinematic());
  EXPECT_EQ(GamePlayScript::instance->CurrentVehicle.get(), at("/Truck"));
  EXPECT_TRUE(shown("/SuccessParticles"));
  glm::vec3 p = at("/SuccessParticles")->transform().position();
  EXPECT_NEAR(glm::distance(p, truck.transform().position()), 0.0f, 1e-4);
  EXPECT_TRUE(hs::DrivingCamera::orbit);
  glm::vec3 before = truck.transform().position();
  hs::Input::pressKey("Up");
  // The throttle key is down during this step, so a body that still obeyed the controls would move
  // further than 1e-3.
  step(1);
  EXPECT_LT(glm::distance(truck.transform().position(), before), 1e-3);
}

TEST_F(MissionVehicleTest, ANewMissionStartsWithTheFollowCamera) {
  hs::DrivingCamera::orbit = true;  // left over from the last completion
  // SetUp ran before the flag was set, so only startMission can have cleared it.
  startMission(2);
  EXPECT_FALSE(hs::DrivingCamera::orbit);
}

TEST_F(MissionVehicleTest, OnScreenControlsDriveTheActiveVehicleAndThePressureBrakeSlowsIt) {
  startMission(1);
  hs::VehicleController& truck = addVehicle();
  letIn();
  ASSERT_TRUE(hold("Gas").press());
  step(3);
  hold("Gas").release();
  // Read after the gas is released, as the base for the brake check: from 12, one step of braking
  // must leave less than 6.
  float fast = truck.speed();
  EXPECT_GT(fast, 10.0f);
  ASSERT_TRUE(hold("PressureBrake").press());
  EXPECT_TRUE(GamePlayScript::isPressureBrake);
  EXPECT_TRUE(hs::VehicleController::pressureBrake);
  step(1);
  EXPECT_LT(truck.speed(), fast * 0.5f);
  hold("PressureBrake").release();
  EXPECT_FALSE(hs::VehicleController::pressureBrake);
}

TEST_F(MissionVehicleTest, HiddenControlsLetGo) {
  startMission(1);
  addVehicle();
  letIn();
  ASSERT_TRUE(hold("PressureBrake").press());
  // The button is never released here, so hiding the controls has to end the hold by itself.
  GamePlayScript::instance->HideCarControls();
  EXPECT_FALSE(hs::VehicleController::pressureBrake);
}

TEST(ConsoleVehicle, ReportsTheActiveVehicleOrAnError) {
  std::string dir = hs::test::freshDataFolder("vehicle");
  auto a = hs::test::runGameScript("load GamePlay\nvehicle\n", dir);
  // Two commands give two answers; the size is asserted first because a[1] would otherwise read
  // past the end.
  ASSERT_EQ(a.size(), 2u);
  EXPECT_TRUE(a[1].contains("error"));
}

}  // namespace
