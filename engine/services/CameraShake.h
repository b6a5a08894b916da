#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace hs {

// Shakes its object (usually a camera) by a trauma value that stress adds to
// and game time drains. The jitter grows with trauma², so small knocks stay
// subtle and big ones shake hard; it is smooth noise, the same on every run,
// around the pose the object had when the shake began (or was last moved
// by something else). A component that places the object itself every
// frame (the driving camera) takes the jitter instead and applies it on top
// of its own pose; while it does, the shake leaves the transform alone.
// Data keys: "maxOffset" (units at full trauma, 2), "maxAngle" (degrees at
// full trauma, 30), "frequency" (noise speed, 20), "decay" (trauma lost per
// second, 1.5). Operation "DoShake" (float stress).
class CameraShake : public Component {
public:
  // The shake's displacement this frame: `position` in the parent's units,
  // `rotation` turning the object in its own frame.
  struct Jitter {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  // Large enough that the game's knock of 0.15 (trauma² = 0.0225) still moves
  // the picture by several pixels at 720 lines.
  float maxOffset = 2.0f;
  float maxAngle = 30.0f;
  float frequency = 20.0f;
  float decay = 1.5f;
  float trauma = 0.0f;  // 0..1

  void addStress(float stress);
  // This frame's jitter, for the component that places the object.
  Jitter take();

  void lateUpdate() override;
  void onDisable() override;

private:
  void advance();
  void restore();

  bool shaking_ = false;  // the transform holds our jitter
  double noiseTime_ = 0.0;
  long advancedFrame_ = -1, takenFrame_ = -2;
  Jitter jitter_;
  glm::vec3 restPosition_{0.0f}, writtenPosition_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f}, writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace hs
