#pragma once
#include "engine/core/Component.h"
#include "engine/spline/ArcLengthTable.h"
#include "engine/spline/Spline.h"

namespace hs {

// Moves its object along a spline at `speed` units per second of game time
// (an even pace, by arc length), from the parameter `offset`, which it keeps
// up to date. At the end it stops, or starts over when `loop` is set. With
// `orient` the object faces along the curve. Every frame it is placed at
// `offset`, so setting the offset moves it there.
// Data keys: "spline", "speed" (0), "offset" (0), "loop" (true), "orient" (true).
class SplineFollower : public Component {
public:
  Ref<Spline> spline;
  float speed = 0.0f;
  float offset = 0.0f;
  bool loop = true;
  bool orient = true;

  // Puts the object at the current offset now.
  void place();
  void update() override;

private:
  ArcLengthTable table_;
};

}  // namespace hs
