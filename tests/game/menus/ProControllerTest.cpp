#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/ProController.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using nlohmann::json;

// The vehicle of every level, as the level plan has it.
const std::vector<std::string> kFirst = {"TransPortTruck",    "Truck", "Crane",    "ForkLifter", "Digger", "Hukcrane",
                                         "NewTransPortTruck", "Truck", "Hukcrane", "oldtruck"};
const std::vector<std::string> kSecond = {"RoadRoller", "sandThrower", "Slab", "RoadConcreteMachine", "ConcreteMahine",
                                          "Digger",     "RoadRoller",  "Slab", "Pourcrane",           "bladeblower"};
const std::vector<std::string> kThird = {"cutter", "Digger",   "towercrane", "Hukcrane",   "Crane",
                                         "cutter", "oldtruck", "towercrane", "ForkLifter", "Pourcrane"};

std::vector<std::string> names(const std::vector<LevelType>& table) {
  std::vector<std::string> out;
  for (const LevelType& t : table) out.emplace_back(ProController::vehicleTypeName(t.vehicleTypes));
  return out;
}

class ProControllerTest : public MenuFixture {
protected:
  // A controller whose first-mode table holds a cutter and a tower crane at levels 3 and 4.
  ProController& inlineController() {
    loadJson("Tables", json::parse(R"({"objects": [{"name": "Vehicles", "components": [{"type": "ProController",
      "levelTypeFirstMode": ["Digger", "Truck", "cutter", "towercrane", {"vehicleTypes": 14}],
      "levelTypeSecondMode": ["cutter", "RoadRoller"],
      "levelTypeThirdMode": ["cutter", "towercrane"]}]}]})"));
    return *ProController::Instance;
  }
};

TEST_F(ProControllerTest, EntriesOutsideAModesRangeKeepThePreviousVehicle) {
  ProController& pc = inlineController();
  struct Case {
    int level;
    const char* mode;
    int expected;
  };
  const Case cases[] = {
      {1, "FirstMode", 3},                          // Digger
      {3, "FirstMode", 3},                          // a cutter is not a first-mode vehicle
      {4, "FirstMode", 3},                          // nor is the tower crane
      {5, "FirstMode", 14},                         // given by number
      {2, "FirstMode", 0},                          // Truck, number 0
      {1, "SecondMode", 0},                         // cutter refused in the second mode too
      {2, "SecondMode", 5},  {1, "ThirdMode", 15},  // the tunnel accepts the cutter
      {2, "ThirdMode", 15},                         // but never the tower crane
      {1, "FourthMode", 15},                        // an unknown mode answers the previous number
      {9, "FirstMode", 15},                         // so does a level beyond the table
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc.GetVehicleType(c.level, c.mode), c.expected) << c.mode << " " << c.level;
    EXPECT_EQ(ProController::PreviousNum, c.expected);
  }
}

TEST_F(ProControllerTest, TheStartUpSceneAndTheSelectionCarryTheLevelPlan) {
  for (const char* scene : {"Splash", "LevelSelection"}) {
    load(scene);
    ProController* pc = hs::SceneManager::findObjectOfType<ProController>();
    ASSERT_NE(pc, nullptr) << scene;
    EXPECT_EQ(names(pc->levelTypeFirstMode), kFirst) << scene;
    EXPECT_EQ(names(pc->levelTypeSecondMode), kSecond) << scene;
    EXPECT_EQ(names(pc->levelTypeThirdMode), kThird) << scene;
  }
}

TEST_F(ProControllerTest, TheFirstControllerLivesForTheRunAndLaterCopiesDoNotReplaceIt) {
  load("Splash");
  ProController* first = ProController::Instance;
  ASSERT_NE(first, nullptr);
  load("LevelSelection");
  load("LevelSelection");
  EXPECT_EQ(ProController::Instance, first);
  EXPECT_EQ(hs::SceneManager::findObjectsOfType<ProController>().size(), 2u);  // the survivor and this scene's copy
  load("MainMenu");
  EXPECT_EQ(ProController::Instance, first);
  EXPECT_EQ(hs::SceneManager::findObjectsOfType<ProController>().size(), 1u);
}

TEST_F(ProControllerTest, NamesAndNumbersOfTheSeventeenKinds) {
  EXPECT_EQ(ProController::vehicleTypeName(0), "Truck");
  EXPECT_EQ(ProController::vehicleTypeName(16), "towercrane");
  EXPECT_EQ(ProController::vehicleTypeName(17), "");
  EXPECT_EQ(ProController::vehicleTypeNumber("ConcreteMahine"), 6);
  EXPECT_EQ(ProController::vehicleTypeNumber("concretemahine"), -1);
  EXPECT_THROW(loadJson("Bad", json::parse(R"({"objects": [{"name": "V", "components": [{"type": "ProController",
      "levelTypeFirstMode": ["Bulldozer"]}]}]})")),
               std::exception);
}

}  // namespace
