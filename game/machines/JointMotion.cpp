#include "game/machines/JointMotion.h"

#include <algorithm>

float JointMotion::apply(float value, float slider, float dt) const {
  if (slider > deadZone) value += ratePositive * dt;
  else if (slider < -deadZone) value += rateNegative * dt;
  return std::clamp(value, min, max);
}

float signedAngle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
