#pragma once
#include <string>

#include "engine/core/Component.h"

// The mode and level selection screen. Its process-wide values are the run
// state that the mission reads after the selection scene is gone.
class ChoicemodeSelection : public hs::Component {
public:
  static inline ChoicemodeSelection* instance = nullptr;
  static inline std::string choiceModeName = "FirstMode";
  static inline bool ischoicemode = false;
  static inline int modenum = 0;
  // The current mode's level count; kept process-wide so that the mission can
  // read it once the selection scene has been unloaded.
  static inline int totalLevelCount = 0;

  void awake() override;
  void onDestroy() override;
};
