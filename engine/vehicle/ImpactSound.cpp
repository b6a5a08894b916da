/*
 * Turns each new collision into at most one one-shot sound, with a volume set by the closing speed
 * and a minimum time between sounds.
 */
#include "engine/vehicle/ImpactSound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"

namespace hs {

float ImpactSound::volumeFor(float closingSpeed, float minSpeed, float fullSpeed) {
  // Written as a negated comparison so that a NaN speed also ends up silent.
  if (!(closingSpeed > minSpeed)) return 0.0f;
  // The floor avoids dividing by zero when both speeds are equal. With the defaults, 2.75 m/s is a
  // quarter of the span and plays at volume 0.5.
  float span = std::max(fullSpeed - minSpeed, 1e-3f);
  // Loudness grows with the square root of the hit's energy share, so light knocks stay audible.
  return std::clamp(std::sqrt((closingSpeed - minSpeed) / span), 0.0f, 1.0f);
}

void ImpactSound::start() {
  if (!source) source = gameObject()->getComponent<AudioSource>();
}

void ImpactSound::onCollisionEnter(const Collision& c) {
  if (!source || !clip) return;
  // Only motion along the normal counts, so pure sliding is silent; abs makes the normal's
  // direction irrelevant.
  float closing = std::abs(glm::dot(c.relativeVelocity, c.normal));
  float volume = volumeFor(closing, minSpeed, fullSpeed);
  double now = Time::time();
  // A hit that is too soft returns before lastTime_ is set, so it does not delay the next audible
  // one.
  if (volume <= 0.0f || now - lastTime_ < rest) return;
  lastTime_ = now;
  lastVolume_ = volume;
  source->playOneShot(clip, volume);
}

namespace {
using I = ImpactSound;
const bool registered = describe<I>("ImpactSound")
                            .field("source", &I::source)
                            .field("clip", &I::clip)
                            .field("minSpeed", &I::minSpeed)
                            .field("fullSpeed", &I::fullSpeed)
                            .field("rest", &I::rest)
                            .done();
}  // namespace

}  // namespace hs
