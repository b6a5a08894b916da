#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/vehicle/VehicleController.h"

namespace hs {

// A machine's exhaust smoke and the dust its wheels throw up: `smoke` puffs
// faster, bigger and darker the harder the throttle is pressed; `dust` rises
// with the speed over the ground, but only where the ground under the machine
// is loose (its surface texture is one of `dustyGround`). Both stop when
// nobody drives the machine.
class MachineEffects : public Component {
public:
  Ref<VehicleController> vehicle;  // this object's controller when unset
  Ref<ParticleSystem> smoke, dust;
  float idleSmoke = 3.0f, fullSmoke = 16.0f;  // puffs per second: grey puffs, never a black column
  glm::vec4 idleColor{0.55f, 0.55f, 0.56f, 0.3f}, loadColor{0.28f, 0.28f, 0.29f, 0.38f};
  float dustPerKmh = 1.5f;  // particles per second for each km/h
  float dustFrom = 3.0f;    // km/h before any dust rises
  std::vector<std::string> dustyGround{"dirt", "sand", "gravel", "mud"};

  void start() override;
  void update() override;

  // Whether the machine stands on loose ground (looked at a few times a second).
  bool onDustyGround() const { return dusty_; }

private:
  bool driving() const;
  bool probeGround() const;

  float probeIn_ = 0.0f;
  bool dusty_ = false;
};

}  // namespace hs
