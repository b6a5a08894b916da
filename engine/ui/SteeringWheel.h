#pragma once
#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventBinding.h"

namespace hs {

// An on-screen steering wheel. The player grabs it and turns it by moving
// round its centre; value() is the turn over `maxAngle` (-1 full left, 1 full
// right). Let go, it turns back to the middle at `returnSpeed` a second.
// Angles are degrees on the screen, clockwise from straight up.
class SteeringWheel : public Component {
public:
  float maxAngle = 135.0f;
  float returnSpeed = 3.0f;
  bool interactable = true;
  std::vector<EventBinding> onValueChanged;  // called with the new value

  float value() const { return maxAngle != 0.0f ? angle_ / std::abs(maxAngle) : 0.0f; }
  float angle() const { return angle_; }
  bool held() const { return held_; }

  // The pointer goes down at `pointerAngle` round the centre: false when the
  // object is inactive, the component disabled or the wheel not interactable.
  bool grab(float pointerAngle);
  // The held pointer has moved round to `pointerAngle`; the wheel follows it
  // the short way round, up to full lock.
  void turnTo(float pointerAngle);
  void release() { held_ = false; }

  void update() override;
  void onDisable() override;

private:
  void setAngle(float degrees);

  float angle_ = 0.0f;
  float pointer_ = 0.0f;  // where the pointer was last
  bool held_ = false;
};

}  // namespace hs
