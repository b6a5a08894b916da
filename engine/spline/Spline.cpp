/*
 * Evaluates a curve through control points, one segment at a time. A parameter is wrapped or
 * clamped, scaled to a segment number plus a fraction, and blended from the four points around
 * that segment. The work is done in local space; point() then applies the object's transform, and
 * direction() is measured between two such world points.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

const bool registered =
    describe<Spline>("Spline").field("controlPoints", &Spline::controlPoints).field("closed", &Spline::closed).done();

// Centripetal Catmull-Rom (Barry-Goldman): knots spaced by the square root of
// the distances, so unevenly spaced points neither overshoot nor loop.
glm::vec3 catmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float f) {
  // The lower bound keeps neighbouring knots apart, so coinciding control points do not cause a
  // division by zero below.
  auto knot = [](const glm::vec3& a, const glm::vec3& b) { return std::max(std::sqrt(glm::length(b - a)), 1e-4f); };
  float t0 = 0.0f, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
  float t = t1 + f * (t2 - t1);
  glm::vec3 a1 = ((t1 - t) * p0 + (t - t0) * p1) / (t1 - t0);
  glm::vec3 a2 = ((t2 - t) * p1 + (t - t1) * p2) / (t2 - t1);
  glm::vec3 a3 = ((t3 - t) * p2 + (t - t2) * p3) / (t3 - t2);
  glm::vec3 b1 = ((t2 - t) * a1 + (t - t0) * a2) / (t2 - t0);
  glm::vec3 b2 = ((t3 - t) * a2 + (t - t1) * a3) / (t3 - t1);
  return ((t2 - t) * b1 + (t - t1) * b2) / (t2 - t1);
}

}  // namespace

int Spline::segmentCount() const {
  int n = controlPointCount();
  if (n < 2) return 0;
  // A closed curve has one more segment, from the last point back to the first.
  return closed ? n : n - 1;
}

glm::vec3 Spline::controlPoint(int index) const {
  if (index < 0 || index >= controlPointCount()) {
    Log::error("Spline " + (gameObject() ? gameObject()->path() : std::string()) + " has no control point " +
               std::to_string(index));
    return glm::vec3(0.0f);
  }
  return controlPoints[index];
}

bool Spline::setControlPoint(int index, glm::vec3 localPosition) {
  if (index < 0 || index >= controlPointCount()) {
    Log::error("Spline " + (gameObject() ? gameObject()->path() : std::string()) + " has no control point " +
               std::to_string(index) + " to set");
    return false;
  }
  controlPoints[index] = localPosition;
  ++version_;
  return true;
}

float Spline::controlPointParameter(int index) const {
  int segments = segmentCount();
  // Parameters are spaced evenly by index, not by distance: five points on an open curve sit at 0,
  // 0.25, 0.5, 0.75 and 1.
  return segments == 0 ? 0.0f : static_cast<float>(index) / segments;
}

float Spline::wrap(float t) const {
  if (!closed) return std::clamp(t, 0.0f, 1.0f);
  float w = t - std::floor(t);
  // Positive whole numbers stay at the end instead of falling back to 0: 2.0 gives 1, 1.25 gives
  // 0.25 and -0.25 gives 0.75.
  return (w == 0.0f && t > 0.0f) ? 1.0f : w;
}

glm::vec3 Spline::at(int index) const {
  int n = controlPointCount();
  // The second modulo handles negative indices: with four points, -1 becomes 3.
  if (closed) return controlPoints[((index % n) + n) % n];
  // Open ends continue straight, so the curve starts and ends on its points.
  if (index < 0) return 2.0f * controlPoints[0] - controlPoints[1];
  if (index >= n) return 2.0f * controlPoints[n - 1] - controlPoints[n - 2];
  return controlPoints[index];
}

glm::vec3 Spline::localPoint(float t) const {
  int n = controlPointCount();
  if (n == 0) return glm::vec3(0.0f);
  if (n == 1) return controlPoints[0];
  int segments = segmentCount();
  float u = wrap(t) * segments;
  // At t = 1 u equals the segment count; the cap picks the last segment with f = 1, which lands on
  // its end point.
  int i = std::min(static_cast<int>(std::floor(u)), segments - 1);
  float f = u - i;
  return catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), f);
}

glm::vec3 Spline::point(float t) const { return transform().transformPoint(localPoint(t)); }

glm::vec3 Spline::direction(float t) const {
  const float h = 1e-3f;
  // On a closed curve the two samples may straddle the seam, since point() wraps them. On an open
  // one they are clamped, so at either end the difference is one-sided.
  float a = closed ? t - h : std::max(0.0f, t - h);
  float b = closed ? t + h : std::min(1.0f, t + h);
  glm::vec3 d = point(b) - point(a);
  float len = glm::length(d);
  return len > 1e-6f ? d / len : transform().forward();
}

std::vector<glm::vec3> Spline::slice(float from, float to) const {
  if (from > to) std::swap(from, to);
  std::vector<glm::vec3> out{localPoint(from)};
  for (int i = 0; i < controlPointCount(); ++i) {
    float p = controlPointParameter(i);
    // Strict comparison keeps a control point lying exactly on `from` or `to` from appearing
    // twice. On an open curve of five points, 0.1 to 0.6 gives both ends plus points 1 and 2.
    if (p > from && p < to) out.push_back(controlPoints[i]);
  }
  out.push_back(localPoint(to));
  return out;
}

}  // namespace hs
