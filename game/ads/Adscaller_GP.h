#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/services/Ping.h"

enum class AdLocation { MainMenu, Selection, Pause, GameEnd };

// An interstitial placement on a panel: each time the panel is switched on it
// checks the connection and shows an interstitial from the network that suits
// the place and the device.
class Adscaller_GP : public hs::Component {
public:
  AdLocation adLocation = AdLocation::MainMenu;
  hs::Ref<hs::GameObject> AdLoadingPannel;
  int count = 0;
  bool isFirstTime = false;

  void onEnable() override { WaitToAdLoad(); }

  void WaitToAdLoad();
  void InternetResponce(bool resp, const hs::Ping& p);
  void AdsCall();
  void ShowMainMenuAd();
  void ShowSelectionAd();
  void ShowPauseAd();
  void AdmobInterstitail();
  void UnityInterstitail();
};
