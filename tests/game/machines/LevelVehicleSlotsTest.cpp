/*
 * Goes through the 30 levels of the plan and checks that each one names the right vehicle, holds
 * it back at first and then stands it upright on the ground. Each pass resets the engine, loads
 * the mission scene, creates the level in it and raises the objective event that releases the
 * vehicle. The passes share one test body, so a failed ASSERT also ends the levels after it.
 */
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/store/SettingsStore.h"
#include "engine/vehicle/VehicleController.h"
#include "game/machines/SliderHandler.h"
#include "game/menus/ProController.h"
#include "game/menus/ProSelectionFinalizer1.h"
#include "game/mission/ObjectivePanelScript.h"
#include "tests/support/EngineFixture.h"

namespace {

// The vehicle of every level, as the level plan assigns them.
const std::vector<std::pair<std::string, std::vector<std::string>>> kPlan = {
    {"FirstMode",
     {"TransPortTruck", "Truck", "Crane", "ForkLifter", "Digger", "Hukcrane", "NewTransPortTruck", "Truck", "Hukcrane",
      "oldtruck"}},
    {"SecondMode",
     {"RoadRoller", "sandThrower", "Slab", "RoadConcreteMachine", "ConcreteMahine", "Digger", "RoadRoller", "Slab",
      "Pourcrane", "bladeblower"}},
    {"ThirdMode",
     {"cutter", "Digger", "towercrane", "Hukcrane", "Crane", "cutter", "oldtruck", "towercrane", "ForkLifter",
      "Pourcrane"}},
};

class LevelVehicleSlotsTest : public hs::test::EngineFixture {
protected:
  void TearDown() override {
    // Slider values are static and would otherwise carry over into the next test.
    SliderHandler::resetValues();
    EngineFixture::TearDown();
  }
};

TEST_F(LevelVehicleSlotsTest, EveryLevelHoldsItsVehicleBackAndThenStandsItOnTheGround) {
  for (const auto& [mode, kinds] : kPlan) {
    for (size_t i = 0; i < kinds.size(); ++i) {
      const std::string level = "Level" + std::to_string(i + 1);
      // Adds mode, level and vehicle to a failure message, since the loop's checks look the same
      // for each level.
      SCOPED_TRACE(mode + " " + level + " " + kinds[i]);
      hs::Engine::get().reset();
      // Levels are created inside the mission scene, whose panels some of them name.
      hs::SettingsStore::setInt(mode + "C_LevelChoice", 0);
      ASSERT_TRUE(hs::SceneManager::loadScene("GamePlay"));
      hs::GameObject* root = hs::DataLoader::instantiatePrefab("levels/" + mode + "/" + level);
      ASSERT_NE(root, nullptr);
      EXPECT_EQ(root->name, level);
      ASSERT_NE(root->find("Ground"), nullptr);
      EXPECT_NE(root->find("Ground")->getComponent<hs::Collider>(), nullptr) << "the vehicle needs ground to drive on";
      hs::GameObject* slotObject = root->find("StartObject/VehicleSlot");
      ASSERT_NE(slotObject, nullptr);
      auto* slot = slotObject->getComponent<ProSelectionFinalizer1>();
      ASSERT_NE(slot, nullptr);
      // The plan holds names and the slot a number, so the name is translated before comparing.
      EXPECT_EQ(static_cast<int>(slot->vehicleType), ProController::vehicleTypeNumber(kinds[i]));
      // Time for the slot to start up and hide itself; the event must come after that.
      frames(2);
      EXPECT_FALSE(slotObject->activeInHierarchy()) << "held back until the objective is read";
      ObjectivePanelScript::OnObjectiveActive.raise();
      // One second lets the vehicle appear and settle on its springs before its height is read.
      step(1.0);
      hs::GameObject* vehicle = slot->Vehicle.get();
      ASSERT_NE(vehicle, nullptr);
      EXPECT_TRUE(vehicle->activeInHierarchy());
      EXPECT_EQ(hs::VehicleController::active(), vehicle->getComponent<hs::VehicleController>());
      // A loaded bed (the stone truck) sits a little lower on its springs.
      EXPECT_NEAR(vehicle->transform().position().y, 0.05f, 0.15f) << "resting on the ground";
      // An upright share of 0.99 allows a tilt of about 8 degrees.
      EXPECT_GT(vehicle->transform().up().y, 0.99f);
    }
  }
}

}  // namespace
