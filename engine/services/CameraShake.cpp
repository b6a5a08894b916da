/*
 * Turns accumulated stress into a decaying, noise-driven displacement and applies it by one of two
 * routes. Both lateUpdate and take go through advance, which computes the jitter once per frame.
 * If another component has taken it, lateUpdate leaves the transform alone; otherwise it writes
 * the jitter on top of a remembered rest pose, which restore puts back.
 */
#include "engine/services/CameraShake.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"

namespace hs {
namespace {

const bool registered = describe<CameraShake>("CameraShake")
                            .field("maxOffset", &CameraShake::maxOffset)
                            .field("maxAngle", &CameraShake::maxAngle)
                            .field("frequency", &CameraShake::frequency)
                            .field("decay", &CameraShake::decay)
                            .field("trauma", &CameraShake::trauma)
                            .op("DoShake", &CameraShake::addStress)
                            .done();

// Hashes a lattice point and channel to a repeatable value: h = 0 gives -1, the largest h gives 1.
float lattice(int64_t i, uint32_t channel) {
  uint32_t h = uint32_t(i) * 0x9E3779B1u ^ channel * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return float(h) / 2147483647.5f - 1.0f;
}

// Smooth value noise in -1..1: one independent curve per channel.
float noise(double x, uint32_t channel) {
  double cell = std::floor(x);
  float f = float(x - cell);
  // Smoothstep has zero slope at both ends, so the curve passes lattice points without a kink.
  float s = f * f * (3.0f - 2.0f * f);
  auto i = int64_t(cell);
  return lattice(i, channel) + (lattice(i + 1, channel) - lattice(i, channel)) * s;
}

glm::vec3 noise3(double x, uint32_t firstChannel) {
  return {noise(x, firstChannel), noise(x, firstChannel + 1), noise(x, firstChannel + 2)};
}

}  // namespace

void CameraShake::addStress(float stress) {
  // NaN would pass through clamp into trauma.
  if (std::isnan(stress)) return;
  trauma = std::clamp(trauma + stress, 0.0f, 1.0f);
}

// Once per frame, whether the shake's own lateUpdate or a taker asks first.
void CameraShake::advance() {
  if (advancedFrame_ == Time::frameCount()) return;
  advancedFrame_ = Time::frameCount();
  float dt = Time::deltaTime();
  trauma = std::max(0.0f, trauma - decay * dt);
  if (trauma <= 0.0f) {
    jitter_ = Jitter{};
    return;
  }
  noiseTime_ += double(dt) * frequency;
  // With the defaults, trauma 0.15 and a 0.02 s frame leave 0.12, so k is 0.0144 and each axis
  // moves at most 0.0288 units.
  float k = trauma * trauma;
  jitter_.position = maxOffset * k * noise3(noiseTime_, 0);
  // Channels 3 to 5 keep rotation independent of position, which uses 0 to 2.
  jitter_.rotation = glm::quat(glm::radians(maxAngle * k * noise3(noiseTime_, 3)));
}

CameraShake::Jitter CameraShake::take() {
  advance();
  takenFrame_ = Time::frameCount();
  return jitter_;
}

void CameraShake::lateUpdate() {
  advance();
  // Taken this frame or the last: the taker places the object, jitter included,
  // whichever of us runs first.
  if (takenFrame_ >= Time::frameCount() - 1) {
    // Cleared without restoring, since writing the old rest pose would overwrite the taker's
    // placement.
    shaking_ = false;
    return;
  }
  if (trauma <= 0.0f && !shaking_) return;
  Transform& t = transform();
  // Something else placed the object since our last write: shake around its new pose.
  if (!shaking_ || t.localPosition != writtenPosition_ || t.localRotation != writtenRotation_) {
    restPosition_ = t.localPosition;
    restRotation_ = t.localRotation;
  }
  if (trauma <= 0.0f) {
    restore();
    return;
  }
  shaking_ = true;
  // Offsets start from the rest pose, not the current one, so jitter never accumulates.
  t.localPosition = restPosition_ + jitter_.position;
  t.localRotation = restRotation_ * jitter_.rotation;
  writtenPosition_ = t.localPosition;
  writtenRotation_ = t.localRotation;
}

void CameraShake::onDisable() {
  trauma = 0.0f;
  jitter_ = Jitter{};
  restore();
}

void CameraShake::restore() {
  if (shaking_) {
    transform().localPosition = restPosition_;
    transform().localRotation = restRotation_;
  }
  shaking_ = false;
}

}  // namespace hs
