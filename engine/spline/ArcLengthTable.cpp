/*
 * Adds up the straight distances between evenly spaced samples of a spline in world space, then
 * converts between distance and parameter by linear interpolation inside one interval. Until
 * build() has run, both conversions answer 0.
 */
#include "engine/spline/ArcLengthTable.h"

#include <algorithm>

#include "engine/spline/Spline.h"

namespace hs {

void ArcLengthTable::build(const Spline& spline, int samples) {
  samples = std::max(samples, 2);
  lengths_.assign(samples + 1, 0.0f);
  glm::vec3 last = spline.point(0.0f);
  for (int i = 1; i <= samples; ++i) {
    glm::vec3 p = spline.point(static_cast<float>(i) / samples);
    lengths_[i] = lengths_[i - 1] + glm::length(p - last);
    last = p;
  }
  version_ = spline.version();
}

float ArcLengthTable::parameterAt(float distance) const {
  if (empty() || length() <= 0.0f) return 0.0f;
  distance = std::clamp(distance, 0.0f, length());
  auto it = std::lower_bound(lengths_.begin(), lengths_.end(), distance);
  size_t i = static_cast<size_t>(it - lengths_.begin());
  if (i == 0) return 0.0f;
  float a = lengths_[i - 1], b = lengths_[i];
  // With lengths 0, 1, 4 and distance 2.5, i is 2 and f is 0.5, so the parameter is (1 + 0.5) / 2
  // = 0.75.
  float f = b > a ? (distance - a) / (b - a) : 0.0f;
  float samples = static_cast<float>(lengths_.size() - 1);
  return (static_cast<float>(i - 1) + f) / samples;
}

float ArcLengthTable::distanceAt(float t) const {
  if (empty()) return 0.0f;
  float samples = static_cast<float>(lengths_.size() - 1);
  float u = std::clamp(t, 0.0f, 1.0f) * samples;
  // At t = 1 the index is held at the last interval and f becomes 1, which keeps i + 1 in range.
  size_t i = std::min(static_cast<size_t>(u), lengths_.size() - 2);
  float f = u - static_cast<float>(i);
  return lengths_[i] + (lengths_[i + 1] - lengths_[i]) * f;
}

}  // namespace hs
