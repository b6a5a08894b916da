#pragma once
#include <string>

#include "engine/core/Component.h"

// A panel of video buttons, each carrying its reward code as the button's
// argument. The button without an argument plays a video that grants nothing.
class RewardOfferPanel : public hs::Component {
public:
  int rewardType = 0;

  void RewardedAd(int value);
  void RewardedAd();
  void WatchVideoToUnlockVehicle();
  void Back();

  // The buttons' entry: a code argument asks for that reward, none for the plain video.
  void RewardedAdButton(std::string code);
};
