#pragma once
#include <vector>

namespace hs {

class Spline;

// Distance along a spline against its parameter, sampled once, so that
// things can move along it at an even speed (the parameter alone bunches up
// where control points are close).
class ArcLengthTable {
public:
  void build(const Spline& spline, int samples);
  bool empty() const { return lengths_.size() < 2; }
  float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  // The parameter at a distance from the start, distances clamped to [0, length].
  float parameterAt(float distance) const;
  float distanceAt(float t) const;
  // The spline version it was built for (see Spline::version).
  int builtFor() const { return version_; }

private:
  std::vector<float> lengths_;  // lengths_[i]: distance at t = i / samples
  int version_ = -1;
};

}  // namespace hs
