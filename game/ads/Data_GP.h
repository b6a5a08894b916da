#pragma once
#include "engine/core/Component.h"

// The rewarded-video dispatcher. A screen stores the reward code of the video
// it asks for in AdType; when the network reports the reward as earned,
// RewardedAdWatched calls that code's handler on the screen's instance. A
// screen that is gone by then gets nothing, and nothing breaks.
class Data_GP : public hs::Component {
public:
  static inline int AdType = 0;

  static void RewardedAdWatched();
  // True when the code has a handler (0, 1, 4, 13, 15 and 16 have none).
  static bool hasHandler(int code);
};
