#pragma once
#include "engine/core/Component.h"

namespace hs {

// The on-screen driving controls' target: the vehicle of a level is created
// at run time, so the buttons drive whichever vehicle is active.
class VehicleButtons : public Component {
public:
  void GasDown();
  void GasUp();
  void BrakeDown();
  void BrakeUp();
  void LeftDown();
  void LeftUp();
  void RightDown();
  void RightUp();
  // The on-screen steering wheel's turn, -1 full left to 1 full right.
  void Steer(float value);
};

}  // namespace hs
