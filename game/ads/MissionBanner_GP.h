#pragma once
#include "engine/core/Component.h"

// The mission's banner, beside the mission controller on its object: while
// the controller's object is on, the first network's banner is requested
// (never on devices excluded from that network); switching it off destroys it.
class MissionBanner_GP : public hs::Component {
public:
  void onEnable() override;
  void onDisable() override;
};
