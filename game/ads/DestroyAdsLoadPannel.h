#pragma once
#include "engine/core/Component.h"

// On the short overlay shown while an ad loads: the overlay removes itself
// 0.3 s after it is switched on.
class DestroyAdsLoadPannel : public hs::Component {
public:
  static constexpr float kDelay = 0.3f;
  void onEnable() override;
};
