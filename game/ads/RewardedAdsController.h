#pragma once
#include "engine/core/Component.h"

// Shows a rewarded video from the network that suits the device. Lives for the
// whole run on an object that survives scene loads; the first controller
// created is the Instance, later ones do not replace it.
class RewardedAdsController : public hs::Component {
public:
  static inline RewardedAdsController* Instance = nullptr;

  void awake() override;
  void onDestroy() override;

  // Shows a video now when one is ready; nothing happens otherwise.
  void ShowRewardedAd();
  void ShowRewarded() { ShowRewardedAd(); }
  // The second network's result: 0 failed, 1 skipped, 2 finished.
  void HandleShowResult(int result);
};
