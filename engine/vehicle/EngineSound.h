#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/vehicle/VehicleController.h"

namespace hs {

// A machine's engine and reverse beeper. While the vehicle's controller is
// enabled the `engine` loop plays, its pitch rising with the speed and the
// load (how hard the throttle is pressed) and its loudness with the load;
// `beeper` plays while the machine backs up. Both fall silent when the
// controller is disabled (the player is not driving it).
class EngineSound : public Component {
public:
  Ref<VehicleController> vehicle;  // this object's controller when unset
  Ref<AudioSource> engine, beeper;
  float idlePitch = 0.7f, fullPitch = 1.7f;  // at rest and at top speed under full load
  float idleVolume = 0.35f, fullVolume = 0.9f;
  float reverseSpeed = 0.8f;  // km/h backwards before the beeper sounds
  float response = 4.0f;      // how fast the note follows (per second)

  void start() override;
  void update() override;
  void onDisable() override;

  // What the engine should sound like now (before smoothing).
  float targetPitch() const;
  float targetVolume() const;
  // km/h along the machine's heading: negative while it backs up.
  float forwardSpeed() const;

private:
  bool driving() const;
  void setPlaying(AudioSource* source, bool on);
  float pitch_ = 0.0f, volume_ = 0.0f;
};

}  // namespace hs
