/*
 * Turns the vehicle's speed and throttle into the pitch and volume of a looping source, and
 * switches that source and the reverse beeper on and off. start seeds the smoothed pitch_ and
 * volume_ with the idle values; update then moves them a step towards the two targets and writes
 * them to the engine source.
 */
#include "engine/vehicle/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace hs {

void EngineSound::start() {
  if (!vehicle) vehicle = gameObject()->getComponent<VehicleController>();
  pitch_ = idlePitch;
  volume_ = idleVolume;
}

bool EngineSound::driving() const { return vehicle && vehicle->isActiveAndEnabled(); }

float EngineSound::forwardSpeed() const {
  Rigidbody* body = vehicle ? vehicle->rigidbody() : nullptr;
  if (!body) return 0.0f;
  return glm::dot(body->velocity(), vehicle->gameObject()->transform().forward()) * 3.6f;
}

// Speed weighs 0.7 and throttle 0.3: half the top speed at full throttle gives 0.35 + 0.3 = 0.65,
// so 1.35 with the default pitches. Taking the top speed as at least 1 keeps the division off
// zero.
float EngineSound::targetPitch() const {
  if (!vehicle) return idlePitch;
  float top = std::max(vehicle->maxSpeed, 1.0f);
  float speed = std::min(std::abs(vehicle->speed()) / top, 1.0f);
  float load = std::min(std::abs(vehicle->throttle()), 1.0f);
  return idlePitch + (fullPitch - idlePitch) * std::min(0.7f * speed + 0.3f * load, 1.0f);
}

// The larger share wins here, not the sum: coasting at top speed gives 0.4, so 0.57 with the
// default volumes.
float EngineSound::targetVolume() const {
  if (!vehicle) return idleVolume;
  float top = std::max(vehicle->maxSpeed, 1.0f);
  float speed = std::min(std::abs(vehicle->speed()) / top, 1.0f);
  float load = std::min(std::abs(vehicle->throttle()), 1.0f);
  return idleVolume + (fullVolume - idleVolume) * std::max(load, 0.4f * speed);
}

// Acts only when the wanted state differs from the current one, so update can call it every frame.
void EngineSound::setPlaying(AudioSource* source, bool on) {
  if (!source) return;
  if (on && !source->isPlaying()) {
    source->loop = true;
    source->play();
  } else if (!on && source->isPlaying()) {
    source->stop();
  }
}

void EngineSound::update() {
  bool on = driving();
  setPlaying(engine.get(), on);
  setPlaying(beeper.get(), on && forwardSpeed() < -reverseSpeed);
  // The beeper is already handled above, so it works without an engine source. While nobody
  // drives, pitch_ and volume_ keep their last values.
  if (!on || !engine) return;
  // A first-order follow: revs climb and fall over a fraction of a second, as an engine's do.
  float k = 1.0f - std::exp(-response * Time::deltaTime());
  // With the default response of 4 and a 1/60 s frame, k is about 0.064, and the exponential keeps
  // the pace the same at other frame rates.
  pitch_ += (targetPitch() - pitch_) * k;
  volume_ += (targetVolume() - volume_) * k;
  engine->pitch = pitch_;
  engine->volume = volume_;
}

void EngineSound::onDisable() {
  setPlaying(engine.get(), false);
  setPlaying(beeper.get(), false);
}

namespace {
using E = EngineSound;
const bool registered = describe<E>("EngineSound")
                            .field("vehicle", &E::vehicle)
                            .field("engine", &E::engine)
                            .field("beeper", &E::beeper)
                            .field("idlePitch", &E::idlePitch)
                            .field("fullPitch", &E::fullPitch)
                            .field("idleVolume", &E::idleVolume)
                            .field("fullVolume", &E::fullVolume)
                            .field("reverseSpeed", &E::reverseSpeed)
                            .field("response", &E::response)
                            .done();
}  // namespace

}  // namespace hs
