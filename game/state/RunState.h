#pragma once
#include <string>

// The player's way through the menus into a mission, kept process-wide: the
// selection scene that sets it is gone by the time the mission reads it.
struct RunState {
  static inline std::string choiceModeName = "FirstMode";
  // True while the player plays the levels of a chosen mode in order.
  static inline bool ischoicemode = false;
  static inline int modenum = 0;
  // The current mode's level count.
  static inline int totalLevelCount = 0;
};
