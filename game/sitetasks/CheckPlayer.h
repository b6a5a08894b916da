#pragma once
#include "engine/core/Component.h"

// A hint zone in a cutting level: the player's vehicle ("Player") entering
// it points at the cutter button once, and the zone goes.
class CheckPlayer : public hs::Component {
public:
  void onTriggerEnter(hs::Collider& other) override;
};
