#pragma once
#include "engine/core/Component.h"

// On the mission's pause button: its key pauses only a mission in play, not
// the briefing, not a mission that has ended and not a game that already
// stands still. Clicks and taps are left as they are.
class MissionPauseKey : public hs::Component {
public:
  void update() override;
};
