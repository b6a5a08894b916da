/*
 * Runs the garage screen: browsing the machines, buying their pro versions and starting the level.
 * currentCar is the shared state; the browse handlers change it, then refresh the model and the
 * panel, and the select and buy handlers act on whatever it holds. Ownership is a stored status
 * per vehicle number, while the static isProVehicle carries the standard or pro choice into the
 * level. Buying takes two steps, with the price check in BuyButtonClicked and the payment in
 * YesButtonClickedBuyDialog.
 */
#include "game/menus/VehicleSelectionScript.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/menus/ProController.h"
#include "game/menus/RewardedVideoRequest.h"
#include "game/state/DatabaseManager.h"
#include "game/state/PrefsManger.h"
#include "game/state/SoundManager.h"

using hs::SettingsStore;

namespace {
// Number 3 gives "Vehicle3Status"; a value of 1 means the pro version is owned, and an absent key
// reads as 0.
std::string statusKey(int n) { return "Vehicle" + std::to_string(n) + "Status"; }
}  // namespace

void VehicleSelectionScript::awake() {
  instance = this;
  SettingsStore::setInt("SelectedVehicle", 1);
  SettingsStore::setInt("ProVehicle", 1);
  currentCar = 0;
  // The time scale is global, so a value left by another scene would otherwise carry on here.
  hs::Time::setTimeScale(1.0f);
  // The first cash line keeps the layout's leading space; later updates do not.
  if (cashText) cashText->text = std::string(" ").append(std::to_string(DatabaseManager::GetCash()));
  VehicleStatus(0);
}

void VehicleSelectionScript::onDestroy() {
  if (instance == this) instance = nullptr;
}

// Layout references may be unset, so the handlers switch objects through this check.
void VehicleSelectionScript::show(const ObjectRef& object, bool visible) {
  if (object) object->setActive(visible);
}

// Percent becomes the bar's fraction: 60 fills 0.6.
void VehicleSelectionScript::fill(const ImageRef& bar, float percent) {
  if (bar) bar->setFillAmount(percent / 100.0f);
}

int VehicleSelectionScript::priceOf(int n) const {
  return n >= 0 && n < static_cast<int>(VehiclePrices.size()) ? VehiclePrices[n] : 0;
}

// Browsing reaches every machine, but the level is always played with its
// own: say which one it is, and mark the others as for other levels.
void VehicleSelectionScript::showLevelMachine(int n) {
  if (!LevelMachineText) return;
  std::string level = "Level " + std::to_string(DatabaseManager::GetLevelNo());
  // PreviousNum holds the vehicle of the level chosen last, so it is compared with the machine on
  // show, not with currentCar, which some callers update only afterwards.
  bool ours = n == ProController::PreviousNum;
  LevelMachineText->text = ours ? level + " is played with this machine"
                                : "For other levels: " + level + " is played with the " +
                                      std::string(ProController::displayName(ProController::PreviousNum));
  LevelMachineText->color = ours ? glm::vec4(0.55f, 0.9f, 0.6f, 1.0f) : glm::vec4(1.0f, 0.76f, 0.12f, 1.0f);
}

// Refreshes the panel for machine n without changing currentCar or the model, so callers do those
// themselves.
void VehicleSelectionScript::VehicleStatus(int n) {
  // A machine without performance data leaves the bars as they were; the name, price and buttons
  // are still updated.
  if (n >= 0 && n < static_cast<int>(VS_free.size())) {
    const VehicleSpecification& s = VS_free[n];
    fill(AccBar, s.Acceleration);
    fill(HandlingBar, s.Handling);
    fill(PowerBar, s.Power);
    // Only standard figures are stored, and the pro bars add a fixed bonus: an Acceleration of 60
    // shows 0.6 on one bar and 0.9 on the other.
    fill(AccBarPro, s.Acceleration + 30.0f);
    fill(HandlingBarPro, s.Handling + 30.0f);
    fill(PowerBarPro, s.Power + 20.0f);
  }
  if (VehicleNameText) VehicleNameText->text = std::string(ProController::displayName(n));
  showLevelMachine(n);
  int status = SettingsStore::getInt(statusKey(n), 0);
  // Select and Buy swap places by ownership. A status other than 0 or 1 leaves both buttons and
  // the price untouched.
  if (status == 1) {
    show(SelectButton, true);
    show(BuyButton, false);
    if (VehiclePriceText) VehiclePriceText->text.clear();
  } else if (status == 0) {
    show(BuyButton, true);
    show(SelectButton, false);
    if (VehiclePriceText) VehiclePriceText->text = std::to_string(priceOf(n));
  }
}

void VehicleSelectionScript::hideEveryModel() {
  // Every entry, the last one included: browsing reaches index totalVehicles.
  for (auto& v : Vehicles) show(v, false);
}

void VehicleSelectionScript::showModel(int n) {
  // Hiding all models first means at most one is visible, and a number outside the list shows
  // none.
  hideEveryModel();
  if (n >= 0 && n < static_cast<int>(Vehicles.size())) show(Vehicles[n], true);
}

void VehicleSelectionScript::ShowVehicles() {
  show(VehicleSelectionPanel, true);
  // The garage opens on the machine of the chosen level, and currentCar follows so that browsing
  // and buying continue from there.
  int n = ProController::PreviousNum;
  showModel(n);
  VehicleStatus(n);
  currentCar = n;
}

void VehicleSelectionScript::startLoadingMission() {
  show(LoadingFreeMode, true);
  show(Garage_UI, false);
  show(SelectionVehicles, false);
  // The scene loads two seconds later, which leaves the loading screen visible and lets the caller
  // finish its own writes after this returns.
  invoke("LoadGamePlay", 2.0f);
}

void VehicleSelectionScript::LoadGamePlay() { hs::SceneManager::loadScene("GamePlay"); }

void VehicleSelectionScript::SelectButtonClicked() {
  SettingsStore::setInt("SelectedVehicle", currentCar);
  SettingsStore::setInt("FreeVehicle", 1);
  SettingsStore::setInt("PremiumVehicle", 0);
  startLoadingMission();
  PrefsManger::SetVehicleStatus(currentCar, 0);
  // With the flag off, the level's slot takes the standard version even if the pro one is owned.
  isProVehicle = false;
}

void VehicleSelectionScript::SelectProVehicle() {
  // Only an owned pro version starts the mission; otherwise the click leads to the purchase.
  if (SettingsStore::getInt(statusKey(currentCar), 0) == 1) {
    SettingsStore::setInt("ProVehicle", currentCar);
    SettingsStore::setInt("PremiumVehicle", 1);
    SettingsStore::setInt("FreeVehicle", 0);
    startLoadingMission();
    isProVehicle = true;
  } else {
    BuyButtonClicked();
  }
  PrefsManger::SetVehicleStatus(currentCar, 1);
}

void VehicleSelectionScript::BuyButtonClicked() {
  int price = priceOf(currentCar);
  // Cash equal to the price is enough: 5000 against a price of 5000 goes on to the dialog. Nothing
  // is deducted or stored here.
  if (SettingsStore::getInt("Cash", 0) < price) {
    show(NotEnoughCashDialog, true);
    return;
  }
  if (BuyDialogText) {
    BuyDialogText->text =
        "Buy the pro " + std::string(ProController::displayName(currentCar)) + " for " + std::to_string(price) + "?";
    // The purchase is still offered for a machine of another level, so the dialog warns that this
    // level will not use it.
    if (currentCar != ProController::PreviousNum) BuyDialogText->text += " It is for other levels, not this one.";
  }
  show(BuyDialog, true);
}

// Completes the purchase for currentCar and relies on BuyButtonClicked having checked the cash.
// The mission does not start; the Select button appears instead.
void VehicleSelectionScript::YesButtonClickedBuyDialog() {
  show(BuyDialog, false);
  SettingsStore::setInt(statusKey(currentCar), 1);
  DatabaseManager::DeductCash(priceOf(currentCar));
  UpdateCashText();
  if (VehiclePriceText) VehiclePriceText->text.clear();
  show(SelectButton, true);
  show(BuyButton, false);
  PrefsManger::SetVehicleStatus(currentCar, 1);
  // Buying also chooses the pro version, so a mission started without another choice would use it.
  isProVehicle = true;
  hs::Log::info("Buy Vehicle : " + std::to_string(currentCar));
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySfx(sm->purchaseSound);
}

// Cash and ownership change only on Yes, so declining has nothing to undo.
void VehicleSelectionScript::NoButtonClickedBuyDialog() {
  show(BuyDialog, false);
  show(BuyButton, true);
}

void VehicleSelectionScript::OkButtonNotEnoughCash() {
  show(NotEnoughCashDialog, false);
  show(BuyButton, true);
}

void VehicleSelectionScript::ShowRewardedVideo() { requestRewardedVideo(5); }

void VehicleSelectionScript::AddCashOnRewardedVideo() {
  DatabaseManager::SetCash(1000);
  UpdateCashText();
}

// The cash text is not bound to the balance, so code that changes the cash has to call this
// afterwards.
void VehicleSelectionScript::UpdateCashText() {
  if (cashText) cashText->text = std::to_string(DatabaseManager::GetCash());
}

void VehicleSelectionScript::AddCoins() {
  SettingsStore::setInt("Cash", SettingsStore::getInt("Cash", 0) + 1000);
  UpdateCashText();
}

void VehicleSelectionScript::updateBrowseButtons() {
  show(right, currentCar + 1 != totalVehicles);
  show(left, currentCar != 0);
}

void VehicleSelectionScript::ShowFirstVehicle() {
  hideEveryModel();
  currentCar = 0;
  hs::Time::setTimeScale(1.0f);
  showModel(0);
  show(left, false);
  show(right, true);
  VehicleStatus(0);
}

void VehicleSelectionScript::RightClicked() {
  // totalVehicles is itself a valid index, the last one: if it is 16, a step right from 16 goes to
  // 0 and a step left from 0 goes to 16.
  currentCar = currentCar == totalVehicles ? 0 : currentCar + 1;
  showModel(currentCar);
  VehicleStatus(currentCar);
  updateBrowseButtons();
}

void VehicleSelectionScript::LeftClicked() {
  currentCar = currentCar == 0 ? totalVehicles : currentCar - 1;
  showModel(currentCar);
  VehicleStatus(currentCar);
  // Comes after currentCar has changed, because the arrows are worked out from it.
  updateBrowseButtons();
}

// Jumps to ProController::nextNum instead of stepping from currentCar, and leaves the arrows as
// they are.
void VehicleSelectionScript::RightPress() {
  int n = ProController::nextNum;
  showModel(n);
  VehicleStatus(n);
  currentCar = n;
}

void VehicleSelectionScript::ShowLeftRightButtons() {
  show(left, false);
  show(right, false);
  show(LevelLeftRightButtons, true);
}

// Hides only the level arrows; the garage arrows that ShowLeftRightButtons switched off stay off.
void VehicleSelectionScript::HideLeftRightButtons() { show(LevelLeftRightButtons, false); }

void VehicleSelectionScript::HideGarageLeftRightButtons() {
  show(right, false);
  show(left, false);
}

// Clears the garage from view but keeps currentCar, so the browsing position is not lost.
void VehicleSelectionScript::ActiveSuperHeros() {
  show(VehicleSelectionPanel, false);
  hideEveryModel();
}

void VehicleSelectionScript::BackButtonClicked() { hs::SceneManager::loadScene("LevelSelection"); }
