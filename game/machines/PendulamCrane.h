#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A hook crane: an endless turntable (slider 12), a luffing first arm (10) and
// a second arm section that slides out along its parent's Y axis (11).
class PendulamCrane : public hs::Component {
public:
  hs::Ref<hs::GameObject> CraneCenter, Arm1, Arm2;

  void start() override;
  void update() override;
};
