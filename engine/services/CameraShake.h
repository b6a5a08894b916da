#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace hs {

// Shakes its object (usually a camera) by a trauma value that stress adds to
// and game time drains. The jitter grows with trauma², so small knocks stay
// subtle and big ones shake hard; it is smooth noise, the same on every run,
// around the pose the object had when the shake began (or was last moved
// by something else). Data keys: "maxOffset" (units at full trauma, 1),
// "maxAngle" (degrees at full trauma, 10), "frequency" (noise speed, 20),
// "decay" (trauma lost per second, 1.5). Operation "DoShake" (float stress).
class CameraShake : public Component {
 public:
  float maxOffset = 1.0f;
  float maxAngle = 10.0f;
  float frequency = 20.0f;
  float decay = 1.5f;
  float trauma = 0.0f;  // 0..1

  void addStress(float stress);

  void lateUpdate() override;
  void onDisable() override;

 private:
  void restore();

  bool shaking_ = false;
  double noiseTime_ = 0.0;
  glm::vec3 restPosition_{0.0f}, writtenPosition_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f}, writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace hs
