#pragma once
#include "engine/core/Component.h"
#include "engine/spline/ArcLengthTable.h"
#include "engine/spline/Spline.h"

namespace hs {

// The arc-length reparameterisation of a spline: which parameter lies a
// given distance along it. Init() samples the spline (it also happens on the
// first question, and again after the spline's points change through
// setControlPoint). Data keys: "spline" (the Spline), "samples" (128).
class SplineReparam : public Component {
public:
  Ref<Spline> spline;
  int samples = 128;

  void Init();
  bool initialized() const { return !table_.empty(); }
  float length();
  float parameterAt(float distance);
  float distanceAt(float t);

private:
  bool ready();
  ArcLengthTable table_;
};

}  // namespace hs
