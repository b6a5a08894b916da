#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/VehiclePerformance.h"

// The garage panel of the level selection: the chosen level's vehicle in its
// standard and pro versions, their performance bars, the pro price, buying it
// for cash, and the play controls that hand the choice to the mission.
class VehicleSelectionScript : public hs::Component {
public:
  using ObjectRef = hs::Ref<hs::GameObject>;
  using ImageRef = hs::Ref<hs::Image>;

  static inline VehicleSelectionScript* instance = nullptr;
  // True when the player's last garage action chose or bought the pro version.
  static inline bool isProVehicle = false;

  hs::Ref<hs::Text> cashText, VehiclePriceText;
  ObjectRef BuyButton, SelectButton, BuyDialog, NotEnoughCashDialog;
  ObjectRef LoadingFreeMode, Garage_UI, SelectionVehicles, VehicleSelectionPanel;
  std::vector<ObjectRef> Vehicles;
  int totalVehicles = 0;
  std::vector<int> VehiclePrices;
  std::vector<VehicleSpecification> VS_free;
  ImageRef AccBar, HandlingBar, PowerBar, AccBarPro, HandlingBarPro, PowerBarPro;
  ObjectRef right, left, LevelLeftRightButtons;
  // The shown vehicle's name, and the buy dialog's question with the price.
  hs::Ref<hs::Text> VehicleNameText, BuyDialogText;
  // Which machine the chosen level is played with, and whether this is it.
  hs::Ref<hs::Text> LevelMachineText;
  int currentCar = 0;
  int Tempcash = 0;

  void awake() override;
  void onDestroy() override;

  void ShowVehicles();
  void VehicleStatus(int n);

  void SelectButtonClicked();
  void SelectProVehicle();
  void BuyButtonClicked();
  void YesButtonClickedBuyDialog();
  void NoButtonClickedBuyDialog();
  void OkButtonNotEnoughCash();

  void ShowRewardedVideo();
  void AddCashOnRewardedVideo();
  void UpdateCashText();
  void AddCoins();

  void ShowFirstVehicle();
  void RightClicked();
  void LeftClicked();
  void RightPress();
  void ShowLeftRightButtons();
  void HideLeftRightButtons();
  void HideGarageLeftRightButtons();
  void ActiveSuperHeros();
  void BackButtonClicked();
  void LoadGamePlay();

private:
  void startLoadingMission();
  void hideEveryModel();
  void showModel(int n);
  void updateBrowseButtons();
  void showLevelMachine(int n);
  static void show(const ObjectRef& object, bool visible);
  static void fill(const ImageRef& bar, float percent);
  int priceOf(int n) const;
};
