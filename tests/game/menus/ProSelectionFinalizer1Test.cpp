/*
 * Checks how a vehicle slot chooses between its standard and its pro child. The choice rests on
 * two inputs, the stored ownership key and the static isProVehicle, so a test sets both before it
 * calls slot(), which loads a small JSON scene and runs a frame. The outcome is read from the
 * children's active flags, from the slot's Vehicle and from the object the minimap follows. Later
 * tests raise the video unlock event on a living slot, and the last one reaches the slot through
 * the garage and the mission.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataLoader.h"
#include "engine/services/Minimap.h"
#include "game/menus/ProSelectionFinalizer1.h"
#include "game/mission/GamePlayScript.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using hs::SettingsStore;
using nlohmann::json;

// A vehicle slot as level templates carry it: standard first, pro second,
// both switched off until the slot decides; and a minimap to point.
json slotScene(const json& vehicleType) {
  // A braced list made up only of pairs that begin with a string becomes a JSON object, any other
  // list an array. The seemingly spare braces therefore matter: removing one pair can turn an
  // array of one object into a plain object.
  return {{"objects",
           {{{"name", "Slot"},
             {"components", {{{"type", "ProSelectionFinalizer1"}, {"vehicleType", vehicleType}}}},
             {"children", {{{"name", "Standard"}, {"active", false}}, {{"name", "Pro"}, {"active", false}}}}},
            {{"name", "Map"},
             {"components", {{{"type", "RectTransform"}}, {{"type", "Minimap"}, {"playerMarker", "/Map/Marker"}}}},
             {"children", {{{"name", "Marker"}, {"components", {{{"type", "RectTransform"}}}}}}}}}}};
}

class VehicleSlotTest : public MenuFixture {
protected:
  // The number is part of the ownership key, so the default 5 goes with "Vehicle5Status". A kind
  // may also be given by name, which is why the parameter is json.
  ProSelectionFinalizer1& slot(const json& vehicleType = 5) {
    loadJson("Level", slotScene(vehicleType));
    frames(1);
    return *at("/Slot")->getComponent<ProSelectionFinalizer1>();
  }
  // Joins the names of the active children, so one comparison also covers the other child: both on
  // would read "StandardPro", neither on "".
  static std::string on() {
    std::string s;
    for (const char* v : {"Standard", "Pro"})
      if (at(std::string("/Slot/") + v)->activeSelf()) s += v;
    return s;
  }
};

TEST_F(VehicleSlotTest, TheProVersionNeedsOwnershipAndTheGaragesChoice) {
  struct Case {
    bool owned, chosePro;
    const char* expected;
  };
  // All four combinations; ownership alone or the choice alone still gives the standard vehicle.
  const Case cases[] = {
      {true, false, "Standard"}, {true, true, "Pro"}, {false, true, "Standard"}, {false, false, "Standard"}};
  for (const Case& c : cases) {
    // The second case stores ownership, and the third must start without it.
    SettingsStore::deleteAll();
    if (c.owned) SettingsStore::setInt("Vehicle5Status", 1);
    VehicleSelectionScript::isProVehicle = c.chosePro;
    ProSelectionFinalizer1& s = slot();
    EXPECT_EQ(on(), c.expected) << c.owned << c.chosePro;
    EXPECT_EQ(s.Vehicle.get(), at(std::string("/Slot/") + c.expected));
    // Ends the case, so that the next one loads its /Slot into a reset engine. The reference s
    // must not be used after this.
    hs::Engine::get().reset();
  }
}

TEST_F(VehicleSlotTest, AVideoUnlockDuringTheMissionReevaluatesTheSlot) {
  VehicleSelectionScript::isProVehicle = false;
  slot();
  // Nothing has been stored yet, so the event by itself must not switch to the pro vehicle.
  GamePlayScript::OnProWatchVideoVehicle.raise();  // as UnlockVehicleOnRewardedVideo does after storing the key
  EXPECT_EQ(on(), "Standard");
  SettingsStore::setInt("Vehicle5Status", 1);
  VehicleSelectionScript::isProVehicle = true;
  GamePlayScript::OnProWatchVideoVehicle.raise();
  EXPECT_EQ(on(), "Pro");
  // A disabled slot no longer listens.
  at("/Slot")->setActive(false);
  EXPECT_FALSE(GamePlayScript::OnProWatchVideoVehicle.hasSubscribers());
}

TEST_F(VehicleSlotTest, TheMinimapFollowsTheSlotsVehicle) {
  slot();
  hs::Minimap* map = hs::Minimap::main();
  ASSERT_NE(map, nullptr);
  // Without a driven vehicle in the level the slot's own vehicle is followed.
  EXPECT_EQ(map->player.get(), at("/Slot/Standard"));
}

TEST_F(VehicleSlotTest, TheMinimapFollowsTheDrivenVehicleWhenTheLevelHasOne) {
  // Loaded before the slot, so the driven vehicle is already in the level when the slot picks what
  // the minimap follows.
  loadJson("Driven", json::parse(R"({"objects": [{"name": "Truck", "position": [0, 1, 0],
    "components": [{"type": "VehicleController", "wheelPositions": [[-1, -0.5, 1.5], [1, -0.5, 1.5],
                    [-1, -0.5, -1.5], [1, -0.5, -1.5]]}]}]})"));
  slot();
  EXPECT_EQ(hs::Minimap::main()->player.get(), at("/Truck"));
}

TEST_F(VehicleSlotTest, AKindOutsideTheSixteenSwitchesNothingOn) {
  // 16 is the tower crane, the last of the seventeen kinds and the first number past the slot's
  // range of 0 to 15. Vehicle still points at the standard child, but the minimap gets no target.
  ProSelectionFinalizer1& s = slot(16);
  EXPECT_EQ(on(), "");
  EXPECT_EQ(s.Vehicle.get(), at("/Slot/Standard"));
  EXPECT_EQ(hs::Minimap::main()->player.get(), nullptr);
}

TEST_F(VehicleSlotTest, TheGaragesChoiceReachesTheMissionsSlot) {
  // The garage of level 1 (the transport truck, vehicle 4), its pro version owned.
  SettingsStore::setInt("Vehicle4Status", 1);
  // The pro version is owned in both rounds, so the button pressed in the garage is the one
  // difference between them.
  for (bool pro : {false, true}) {
    openGrid();
    click("/Canvas/LevelGrid/Play");
    click(pro ? "/Canvas/Garage/Garage_UI/Pro/SelectButton" : "/Canvas/Garage/Garage_UI/Standard/PlayStandard");
    step(2.1);
    ASSERT_EQ(activeScene(), "GamePlay");
    // The level's vehicle slot, created in the mission as level templates are.
    hs::Scene& mission = *hs::SceneManager::activeScene();
    // The slot joins the mission that is already running, so it decides by the choice the garage
    // click left behind.
    hs::DataLoader::loadSceneJson(mission, slotScene("TransPortTruck"), "level slot");
    frames(1);
    EXPECT_EQ(on(), pro ? "Pro" : "Standard");
  }
}

}  // namespace
