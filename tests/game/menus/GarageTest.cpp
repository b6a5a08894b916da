/*
 * Plays through the garage screen by clicks and direct calls, and checks what is shown, what is
 * stored and which scene follows. openGarage() stores the cash, opens the level grid and presses
 * Play, which leads to vehicle 4 in these tests. From there they buy, choose a version, browse or
 * go back, and read the result from the screen's texts, the saved settings and the static
 * isProVehicle. Waits of just over two seconds tell whether a mission was started.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menus/ChoicemodeSelection.h"
#include "game/menus/VehicleSelectionScript.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using hs::SettingsStore;

const std::string kUi = "/Canvas/Garage/Garage_UI";
const std::string kBuy = kUi + "/Pro/BuyButton";
const std::string kSelectPro = kUi + "/Pro/SelectButton";
const std::string kPrice = kUi + "/Pro/Price";
const std::string kCash = kUi + "/TopBar/CashPanel/Value";
const std::string kBuyDialog = "/Canvas/Garage/BuyDialog";
const std::string kNoCash = "/Canvas/Garage/NotEnoughCashDialog";

// The garage opened from level 1 of the first mode: the transport truck (vehicle 4, pro price 8000).
class GarageTest : public MenuFixture {
protected:
  // The cash is stored before the grid opens, so the garage shows it from the start. A failed
  // assertion here returns to the calling test, which then goes on.
  void openGarage(int cashAmount) {
    SettingsStore::setInt("Cash", cashAmount);
    openGrid();
    click("/Canvas/LevelGrid/Play");
    ASSERT_TRUE(shown("/Canvas/Garage"));
  }
  // Valid once openGarage() has brought the garage up, as the instance pointer is dereferenced
  // unchecked.
  static VehicleSelectionScript& garage() { return *VehicleSelectionScript::instance; }
  static float bar(const std::string& version, const std::string& name) {
    return on<hs::Image>(kUi + "/" + version + "/" + name + "/Back/Fill").fillAmount();
  }
  // Returns the indexes of the active models, so comparing with a one-element list checks both
  // that the right model is shown and that the others are hidden.
  static std::vector<int> modelsShown() {
    std::vector<int> out;
    for (size_t i = 0; i < garage().Vehicles.size(); ++i)
      if (garage().Vehicles[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
};

TEST_F(GarageTest, OpensOnTheChosenLevelsVehicleWithItsBarsAndPrice) {
  openGarage(1234);
  EXPECT_EQ(garage().currentCar, 4);
  EXPECT_EQ(modelsShown(), std::vector<int>{4});
  EXPECT_EQ(textAt(kUi + "/TopBar/VehicleName"), "Transport truck");
  EXPECT_EQ(textAt(kPrice), "8000");
  EXPECT_TRUE(shown(kBuy));
  EXPECT_FALSE(shown(kSelectPro));
  EXPECT_FLOAT_EQ(bar("Standard", "Acceleration"), 0.45f);
  EXPECT_FLOAT_EQ(bar("Standard", "Handling"), 0.40f);
  EXPECT_FLOAT_EQ(bar("Standard", "Power"), 0.65f);
  EXPECT_FLOAT_EQ(bar("Pro", "Acceleration"), 0.75f);
  EXPECT_FLOAT_EQ(bar("Pro", "Handling"), 0.70f);
  EXPECT_FLOAT_EQ(bar("Pro", "Power"), 0.85f);
  EXPECT_EQ(textAt(kCash), " 1234");  // the first cash line keeps a leading space
  // Vehicle 4 is on show, yet both settings still hold 1: opening the garage chooses nothing. The
  // tests below find 4 in them after a version is played.
  EXPECT_EQ(pref("SelectedVehicle"), 1);
  EXPECT_EQ(pref("ProVehicle"), 1);
}

TEST_F(GarageTest, BuyingWithExactlyThePriceOwnsTheProVersionWithoutStartingTheMission) {
  openGarage(8000);
  EXPECT_TRUE(click(kBuy));
  ASSERT_TRUE(shown(kBuyDialog));
  EXPECT_EQ(textAt(kBuyDialog + "/Panel/Question"), "Buy the pro Transport truck for 8000?");
  EXPECT_TRUE(click(kBuyDialog + "/Panel/Yes"));
  EXPECT_FALSE(shown(kBuyDialog));
  EXPECT_EQ(cash(), 0);
  EXPECT_EQ(textAt(kCash), "0");
  // The two keys count differently: the status uses the vehicle's number, the pro flag the number
  // plus one.
  EXPECT_EQ(pref("Vehicle4Status"), 1);
  EXPECT_EQ(pref("Vehicle5Pro"), 1);  // the pro flag of vehicle number 4
  EXPECT_TRUE(shown(kSelectPro));
  EXPECT_FALSE(shown(kBuy));
  EXPECT_EQ(textAt(kPrice), "");
  EXPECT_TRUE(VehicleSelectionScript::isProVehicle);
  EXPECT_TRUE(hs::Log::contains("Buy Vehicle : 4"));
  // Longer than the 2.1 s after which a chosen mission has loaded, so staying in this scene shows
  // that buying started none.
  step(2.5);
  EXPECT_EQ(activeScene(), "LevelSelection");

  // Playing the standard version afterwards hands the standard choice to the mission.
  click(kUi + "/Standard/PlayStandard");
  // Buying had set this flag to true, so playing the standard version has to clear it again.
  EXPECT_FALSE(VehicleSelectionScript::isProVehicle);
  EXPECT_EQ(pref("SelectedVehicle"), 4);
  EXPECT_EQ(pref("FreeVehicle"), 1);
  EXPECT_EQ(pref("PremiumVehicle"), 0);
  EXPECT_EQ(pref("Vehicle5Pro"), 0);
  EXPECT_TRUE(shown("/Canvas/Garage/LoadingFreeMode"));
  EXPECT_FALSE(shown(kUi));
  EXPECT_FALSE(object("/SelectionVehicles").activeSelf());
  step(2.1);
  EXPECT_EQ(activeScene(), "GamePlay");
}

TEST_F(GarageTest, TooLittleCashShowsTheNoticeAndDeductsNothing) {
  // One short of the price; with exactly 8000 the buy question appears instead.
  openGarage(7999);
  click(kBuy);
  EXPECT_FALSE(shown(kBuyDialog));
  EXPECT_TRUE(shown(kNoCash));
  click(kNoCash + "/Panel/Ok");
  EXPECT_FALSE(shown(kNoCash));
  EXPECT_TRUE(shown(kBuy));
  EXPECT_EQ(cash(), 7999);
  EXPECT_EQ(pref("Vehicle4Status"), 0);
}

TEST_F(GarageTest, PlayProOnAVehicleNotOwnedAsksToBuyAndDoesNotLoad) {
  openGarage(9000);
  // Called directly because the select button is hidden until the pro version is owned. The cash
  // covers the price, so the buy question comes up, not the notice.
  garage().SelectProVehicle();
  EXPECT_TRUE(shown(kBuyDialog));
  EXPECT_FALSE(VehicleSelectionScript::isProVehicle);
  click(kBuyDialog + "/Panel/No");
  EXPECT_TRUE(shown(kBuy));
  step(2.5);
  EXPECT_EQ(activeScene(), "LevelSelection");
}

TEST_F(GarageTest, PlayProOnAnOwnedVehicleLoadsTheMissionWithTheProChoice) {
  // Ownership is stored before the garage opens, and with no cash at all the pro version can still
  // be played.
  SettingsStore::setInt("Vehicle4Status", 1);
  openGarage(0);
  EXPECT_TRUE(shown(kSelectPro));
  EXPECT_EQ(textAt(kPrice), "");
  click(kSelectPro);
  EXPECT_TRUE(VehicleSelectionScript::isProVehicle);
  EXPECT_EQ(pref("ProVehicle"), 4);
  EXPECT_EQ(pref("PremiumVehicle"), 1);
  EXPECT_EQ(pref("FreeVehicle"), 0);
  step(2.1);
  EXPECT_EQ(activeScene(), "GamePlay");
}

TEST_F(GarageTest, CashVideoAndCoinsAddAThousandAndRefreshTheText) {
  openGarage(100);
  click(kUi + "/TopBar/FreeCash");  // asks for reward code 5; no video service here
  EXPECT_EQ(cash(), 100);
  garage().AddCashOnRewardedVideo();  // code 5
  EXPECT_EQ(cash(), 1100);
  EXPECT_EQ(textAt(kCash), "1100");
  // Writing the setting alone leaves the old text on screen until UpdateCashText() is called.
  SettingsStore::setInt("Cash", 2100);  // code 8 adds its 1000 itself, then refreshes the text
  garage().UpdateCashText();
  EXPECT_EQ(textAt(kCash), "2100");
  garage().AddCoins();
  EXPECT_EQ(textAt(kCash), "3100");
}

TEST_F(GarageTest, AProBarOverAHundredShowsFull) {
  openGarage(0);
  // Bars show points out of 100, so 80 fills 0.8. The transport truck's pro version gains 30
  // points on this bar; the same gain here would make 110, which is shown as 1.0.
  garage().VS_free[0].Acceleration = 80;
  garage().VehicleStatus(0);
  EXPECT_FLOAT_EQ(bar("Standard", "Acceleration"), 0.8f);
  EXPECT_FLOAT_EQ(bar("Pro", "Acceleration"), 1.0f);
}

TEST_F(GarageTest, BrowsingWrapsAroundAndShowsOneModelAtATime) {
  openGarage(0);
  garage().ShowFirstVehicle();
  EXPECT_EQ(modelsShown(), std::vector<int>{0});
  EXPECT_FALSE(shown(kUi + "/Left"));
  EXPECT_TRUE(shown(kUi + "/Right"));
  // Called directly because the Left button is hidden on the first vehicle. The wrap works both
  // ways: left from 0 gives 16, and the Right click below leads from 16 back to 0.
  garage().LeftClicked();  // from the first vehicle to the last one (number totalVehicles)
  EXPECT_EQ(garage().currentCar, 16);
  EXPECT_EQ(modelsShown(), std::vector<int>{16});
  EXPECT_EQ(textAt(kUi + "/TopBar/VehicleName"), "Tower crane");
  EXPECT_EQ(textAt(kPrice), "30000");
  click(kUi + "/Right");
  EXPECT_EQ(garage().currentCar, 0);
  EXPECT_EQ(modelsShown(), std::vector<int>{0});
  click(kUi + "/Right");
  EXPECT_EQ(modelsShown(), std::vector<int>{1});
  EXPECT_TRUE(shown(kUi + "/Left"));
  // Leaves no model active and closes the garage, so the list of shown models is empty.
  garage().ActiveSuperHeros();
  EXPECT_TRUE(modelsShown().empty());
  EXPECT_FALSE(shown("/Canvas/Garage"));
}

// The level's own machine is named as the one it is played with; browsing to
// another marks it, and its buy question, as for other levels.
TEST_F(GarageTest, TheLevelsMachineIsNamedAndTheOthersAreMarkedForOtherLevels) {
  // Enough for the neighbouring vehicle's price, so that its Buy button opens the question and not
  // the cash notice.
  openGarage(100000);
  const std::string line = kUi + "/LevelMachine";
  EXPECT_EQ(textAt(line), "Level 1 is played with this machine");
  click(kUi + "/Right");
  ASSERT_NE(garage().currentCar, 4);
  const std::string other = "For other levels: Level 1 is played with the Transport truck";
  EXPECT_EQ(textAt(line), other);
  EXPECT_TRUE(click(kBuy));
  ASSERT_TRUE(shown(kBuyDialog));
  EXPECT_NE(textAt(kBuyDialog + "/Panel/Question").find("It is for other levels, not this one."), std::string::npos);
  click(kBuyDialog + "/Panel/No");
  click(kUi + "/Left");
  EXPECT_EQ(garage().currentCar, 4);
  EXPECT_EQ(textAt(line), "Level 1 is played with this machine");
}

TEST_F(GarageTest, BackReloadsTheSelectionOnTheGrid) {
  openGarage(0);
  click(kUi + "/TopBar/Back");
  // The scene is reloaded, so a frame is run before the new one is examined.
  frames(1);
  EXPECT_EQ(activeScene(), "LevelSelection");
  EXPECT_TRUE(shown("/Canvas/LevelGrid"));
  EXPECT_FALSE(shown("/Canvas/Garage"));
}

// Display models keep their meshes and what lays meshes out for show (rams
// between their joints, turning drums); nothing that drives, collides or sounds.
TEST_F(GarageTest, EveryVehicleHasAStandardAndAProModelMadeOnlyOfMeshes) {
  openGarage(0);
  // Numbers 0 to 16, the last being the tower crane.
  ASSERT_EQ(garage().Vehicles.size(), 17u);
  for (size_t i = 0; i < garage().Vehicles.size(); ++i) {
    hs::GameObject& holder = *garage().Vehicles[i];
    ASSERT_EQ(holder.children().size(), 2u) << holder.name;
    EXPECT_EQ(holder.children()[0]->name, "StandardTurntable");
    EXPECT_EQ(holder.children()[1]->name, "ProTurntable");
    int meshes = 0, others = 0;
    // Walks the whole scene and keeps what lies under this holder. Inactive objects have to be
    // visited too, since one holder is shown at a time and the mesh count is asked of them all.
    // Rams and spinners count neither as meshes nor as others.
    hs::SceneManager::forEachObject([&](hs::GameObject& o) {
      if (!o.isChildOf(&holder)) return;
      for (const auto& c : o.components()) {
        const std::string& type = c->typeName();
        if (type == "MeshRenderer") ++meshes;
        else if (type != "HydraulicRam" && type != "Spinner") ++others;
      }
    });
    EXPECT_GT(meshes, 6) << holder.name;
    EXPECT_EQ(others, 0) << holder.name;
  }
}

}  // namespace
