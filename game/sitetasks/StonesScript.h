#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

// A stone-collecting zone: each stone ("Object") dropped into it counts
// once and falls free of its carrier; the tenth fills the stone bar and
// completes the mission.
class StonesScript : public hs::Component {
public:
  static inline int stonesAmount = 0;
  hs::Ref<hs::Image> filler;

  void awake() override;
  void onTriggerEnter(hs::Collider& other) override;
};
