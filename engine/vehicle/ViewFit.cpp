#include "engine/vehicle/ViewFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hs {
namespace {

// One screen axis of the fit: each ball i must satisfy
//   lo <= (r_i - shift) / ((z_i + d) * slope) <= hi
// with its whole radius inside the edge planes, which holds for all balls
// once d reaches the largest pairwise bound below.
struct Axis {
  float lo, hi, slope;
  // A ball's reach towards an edge plane of slope k: its radius times sqrt(1 + k^2).
  float reachHi(float r) const { return r * std::sqrt(1.0f + hi * slope * hi * slope); }
  float reachLo(float r) const { return r * std::sqrt(1.0f + lo * slope * lo * slope); }
};

float distanceFor(const std::vector<glm::vec3>& rel, const std::vector<float>& radius, int axis, const Axis& a) {
  float span = (a.hi - a.lo) * a.slope;
  float d = -std::numeric_limits<float>::max();
  for (size_t i = 0; i < rel.size(); ++i)
    for (size_t j = 0; j < rel.size(); ++j)
      d = std::max(d, (rel[i][axis] - rel[j][axis] + a.reachHi(radius[i]) + a.reachLo(radius[j]) -
                       a.hi * a.slope * rel[i].z + a.lo * a.slope * rel[j].z) /
                          span);
  return d;
}

// The sideways shift that centres the balls between the area's edges at distance d.
float shiftFor(const std::vector<glm::vec3>& rel, const std::vector<float>& radius, int axis, const Axis& a, float d) {
  float low = -std::numeric_limits<float>::max(), high = std::numeric_limits<float>::max();
  for (size_t i = 0; i < rel.size(); ++i) {
    low = std::max(low, rel[i][axis] + a.reachHi(radius[i]) - a.hi * a.slope * (rel[i].z + d));
    high = std::min(high, rel[i][axis] - a.reachLo(radius[i]) - a.lo * a.slope * (rel[i].z + d));
  }
  return 0.5f * (low + high);
}

}  // namespace

ViewFit ViewFit::fit(const std::vector<FramedBall>& balls, glm::vec3 forward, const Lens& lens, float minDistance) {
  ViewFit out;
  if (balls.empty()) return out;
  glm::vec3 f = glm::normalize(forward);
  glm::vec3 up(0, 1, 0);
  glm::vec3 right = glm::cross(up, f);
  if (glm::length(right) < 1e-4f) right = glm::vec3(1, 0, 0);
  right = glm::normalize(right);
  up = glm::cross(f, right);

  glm::vec3 middle(0.0f);
  for (const FramedBall& b : balls) middle += b.center;
  middle /= static_cast<float>(balls.size());

  float tanY = std::tan(glm::radians(lens.fovY) * 0.5f);
  float tanX = tanY * lens.aspect;
  std::vector<glm::vec3> rel;
  std::vector<float> radius;
  for (const FramedBall& b : balls) {
    glm::vec3 r = b.center - middle;
    rel.emplace_back(glm::dot(r, right), glm::dot(r, up), glm::dot(r, f));
    radius.push_back(b.radius);
  }
  Axis x{lens.areaMin.x, lens.areaMax.x, tanX}, y{lens.areaMin.y, lens.areaMax.y, tanY};
  float d = std::max({minDistance, distanceFor(rel, radius, 0, x), distanceFor(rel, radius, 1, y)});
  for (size_t i = 0; i < rel.size(); ++i) d = std::max(d, radius[i] + 0.5f - rel[i].z);  // nothing behind the lens
  glm::vec3 axisPoint = middle + right * shiftFor(rel, radius, 0, x, d) + up * shiftFor(rel, radius, 1, y, d);
  out.aim = axisPoint;
  out.eye = axisPoint - f * d;
  return out;
}

glm::vec3 viewDirection(glm::vec3 heading, float yawDegrees, float pitchDegrees) {
  heading.y = 0.0f;
  float length = glm::length(heading);
  heading = length > 1e-4f ? heading / length : glm::vec3(0, 0, 1);
  glm::vec3 right(heading.z, 0.0f, -heading.x);
  float yaw = glm::radians(yawDegrees), pitch = glm::radians(pitchDegrees);
  // The camera stands yaw to the right of straight behind, so it looks that much to the left.
  glm::vec3 ground = heading * std::cos(yaw) - right * std::sin(yaw);
  return glm::normalize(ground * std::cos(pitch) + glm::vec3(0, -std::sin(pitch), 0));
}

}  // namespace hs
