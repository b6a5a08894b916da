#pragma once
#include "engine/core/Component.h"

// The start-up scene: starts analytics, then opens the main menu after a delay.
class SceneSwitch_GP : public hs::Component {
public:
  int time = 2;   // seconds; the configuration's "startup.delay" takes precedence
  int scene = 0;  // kept for the layout; not used

  void start() override;
  void LoadMainMenu();
};
