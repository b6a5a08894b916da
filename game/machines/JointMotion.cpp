/*
 * Steps a joint's value by its slider and applies that step to one local angle of a part.
 */
#include "game/machines/JointMotion.h"

#include <algorithm>

#include "engine/core/GameObject.h"

float JointMotion::apply(float value, float slider, float dt) const {
  if (slider > deadZone) value += ratePositive * dt;
  else if (slider < -deadZone) value += rateNegative * dt;
  return std::clamp(value, min, max);
}

float signedAngle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// The sign conversion must come before the clamp: with limits of -20 to 30, an angle read as 350
// is -10 and within range, but unconverted it would jump to 30.
float movedAngle(float engineDegrees, const JointMotion& motion, float slider, float dt) {
  return motion.apply(signedAngle(engineDegrees), slider, dt);
}

void turnLocalAxis(hs::GameObject* part, int axis, const JointMotion& motion, float slider, float dt,
                   OtherAxes others) {
  if (!part) return;
  hs::Transform& t = part->transform();
  glm::vec3 e = t.localEulerAngles();
  glm::vec3 out = others == OtherAxes::Kept ? e : glm::vec3(0.0f);
  out[axis] = movedAngle(e[axis], motion, slider, dt);
  t.setLocalEulerAngles(out);
}
