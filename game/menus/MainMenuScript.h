#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The main menu: cash, the one-time age and privacy questions, the daily
// rewards and their doubling, the menu's video rewards, links, exit, and play.
class MainMenuScript : public hs::Component {
public:
  using ObjectRef = hs::Ref<hs::GameObject>;

  static inline MainMenuScript* instance = nullptr;

  ObjectRef AgePanel;
  hs::Ref<hs::Slider> ageSlider;
  hs::Ref<hs::Text> AgeText;
  hs::Ref<hs::Button> OkBtnAgeSelector;
  ObjectRef hand;
  ObjectRef privacyDial, ExitDialouge, loading;
  hs::Ref<hs::Text> cashText, dailyrewardCoinsText;
  hs::Ref<hs::Button> doubleRewardBtn;
  int coinsForDoubleReward = 0;

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

  void PlayClicked();
  void LoadLevelSelection();
  void SetAgeText();
  void AgeConfirmed();
  void AcceptPrivacy();
  void Decline();
  void privacyLink();
  void LikeClicked();
  void MoreAppsClicked();
  void ShowExitdialouge();
  void ConfirmExit();
  void ShowRewardedVideo();
  void ShowRewardedVideoFreeVehicle();
  void ShowRewardedVideoforDoubleReward();
  void activeScene();
  void HideHand();

  // Reward handlers for the rewarded-video dispatcher.
  void AddCashOnRewardedVideo();
  void Add1000CashOnRewardedVideo();
  void SuccessRewardFreeVehicle();
  void DoubleRewardAdded();

  void OnClaimPrizeDailyReward(int day);
  void AddCashReward(int c);

  // The cash a daily reward day pays (0 for day 7 and for any other number).
  static int dailyCash(int day);
  // The age dialog's text for a slider value: the number, or "65+".
  static std::string ageText(float value);

private:
  void showCash();
  void offerDoubleReward();
  hs::Connection claimConnection_;
};
