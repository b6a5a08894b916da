#pragma once
#include "engine/core/Component.h"

// The cutter's blade: spins 50 degrees about its own x axis every frame
// while enabled (the cutter enables it while it runs).
class rotateCutterBlade : public hs::Component {
public:
  void update() override;
};
