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
  float s = f * f * (3.0f - 2.0f * f);
  auto i = int64_t(cell);
  return lattice(i, channel) + (lattice(i + 1, channel) - lattice(i, channel)) * s;
}

glm::vec3 noise3(double x, uint32_t firstChannel) {
  return {noise(x, firstChannel), noise(x, firstChannel + 1), noise(x, firstChannel + 2)};
}

}  // namespace

void CameraShake::addStress(float stress) {
  if (std::isnan(stress)) return;
  trauma = std::clamp(trauma + stress, 0.0f, 1.0f);
}

void CameraShake::lateUpdate() {
  if (trauma <= 0.0f && !shaking_) return;
  Transform& t = transform();
  // Something else placed the object since our last write: shake around its new pose.
  if (!shaking_ || t.localPosition != writtenPosition_ || t.localRotation != writtenRotation_) {
    restPosition_ = t.localPosition;
    restRotation_ = t.localRotation;
  }
  float dt = Time::deltaTime();
  trauma = std::max(0.0f, trauma - decay * dt);
  if (trauma <= 0.0f) {
    restore();
    return;
  }
  shaking_ = true;
  noiseTime_ += double(dt) * frequency;
  float k = trauma * trauma;
  t.localPosition = restPosition_ + maxOffset * k * noise3(noiseTime_, 0);
  t.localRotation = restRotation_ * glm::quat(glm::radians(maxAngle * k * noise3(noiseTime_, 3)));
  writtenPosition_ = t.localPosition;
  writtenRotation_ = t.localRotation;
}

void CameraShake::onDisable() {
  trauma = 0.0f;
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
