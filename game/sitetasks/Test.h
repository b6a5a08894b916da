#pragma once
#include "engine/core/Component.h"
#include "engine/spline/Spline.h"

// Spline set-up: splits `Spline` at its middle when the level is created —
// the spline keeps the points of its first half, a copy of it (beside it,
// under the same parent) takes those of the second half.
class Test : public hs::Component {
public:
  hs::Ref<hs::Spline> Spline;

  void awake() override;

  // The copy made at creation.
  hs::Spline* copy() const { return copy_.get(); }

private:
  hs::Ref<hs::Spline> copy_;
};
