#pragma once

namespace hs {
class GameObject;
}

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

// An angle joint's step: the engine's angle read as the rule reads it (brought
// to (-180, 180]), moved and clamped.
float movedAngle(float engineDegrees, const JointMotion& motion, float slider, float dt);

enum class OtherAxes { Zero, Kept };

// Turns one local Euler axis (0 X, 1 Y, 2 Z) of `part` by the rule; the other
// two angles are written as 0 or written back as read. A missing part is skipped.
void turnLocalAxis(hs::GameObject* part, int axis, const JointMotion& motion, float slider, float dt,
                   OtherAxes others = OtherAxes::Zero);
