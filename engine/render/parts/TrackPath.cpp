#include "engine/render/parts/TrackPath.h"

#include <algorithm>
#include <cmath>

namespace hs {
namespace {
constexpr float kPi = 3.14159265f;
}

TrackPath TrackPath::fitting(glm::vec3 size, float outside) {
  TrackPath p;
  p.radius = std::max(0.5f * size.y - outside, 0.01f);
  p.straight = std::max(size.z - size.y, 0.0f);
  return p;
}

float TrackPath::length() const { return 2.0f * straight + 2.0f * kPi * radius; }

glm::vec2 TrackPath::point(float s) const {
  float L = length(), h = 0.5f * straight, arc = kPi * radius;
  s = std::fmod(s, L);
  if (s < 0.0f) s += L;
  if (s < straight) return {radius, -h + s};
  s -= straight;
  if (s < arc) {
    float a = s / radius;  // from the top, down round the front
    return {radius * std::cos(a), h + radius * std::sin(a)};
  }
  s -= arc;
  if (s < straight) return {-radius, h - s};
  float a = (s - straight) / radius;  // from the bottom, up round the rear
  return {-radius * std::cos(a), -h - radius * std::sin(a)};
}

glm::vec2 TrackPath::tangent(float s) const {
  float e = std::max(1e-3f * radius, 1e-4f);
  return glm::normalize(point(s + e) - point(s - e));
}

glm::vec2 TrackPath::outward(float s) const {
  glm::vec2 t = tangent(s);
  // The loop runs clockwise seen with z to the right and y up, so outward is the tangent turned left.
  return {t.y, -t.x};
}

float TrackPath::distance(glm::vec2 yz) const {
  float h = 0.5f * straight;
  float z = std::clamp(yz.y, -h, h);
  if (std::abs(yz.y) <= h) return std::abs(std::abs(yz.x) - radius);
  return std::abs(glm::length(yz - glm::vec2(0.0f, z)) - radius);
}

}  // namespace hs
