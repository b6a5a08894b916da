#pragma once

// The rule every slider-driven joint follows each frame: the slider's sign
// picks a direction beyond the dead zone, the joint moves at that direction's
// fixed rate (the slider's size never scales it), and the result is clamped.
struct JointMotion {
  float deadZone = 0.0f;
  float ratePositive = 0.0f;  // change per second while the slider is above the dead zone
  float rateNegative = 0.0f;  // change per second while it is below minus the dead zone
  float min = 0.0f, max = 0.0f;

  float apply(float value, float slider, float dt) const;
};

// An engine angle in [0, 360) brought to (-180, 180].
float signedAngle(float degrees);
