#include "engine/ui/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"

namespace hs {

bool SteeringWheel::grab(float pointerAngle) {
  if (!isActiveAndEnabled() || !interactable) return false;
  pointer_ = pointerAngle;
  held_ = true;
  return true;
}

void SteeringWheel::turnTo(float pointerAngle) {
  if (!held_) return;
  // Across the top the angle wraps from 180 to -180; the wheel must not jump.
  float step = std::remainder(pointerAngle - pointer_, 360.0f);
  pointer_ = pointerAngle;
  setAngle(angle_ + step);
}

void SteeringWheel::update() {
  if (held_ || angle_ == 0.0f) return;
  float back = returnSpeed * std::abs(maxAngle) * Time::deltaTime();
  setAngle(angle_ > 0.0f ? std::max(0.0f, angle_ - back) : std::min(0.0f, angle_ + back));
}

// Hidden while held (the steering mode changed), it lets go and centres at once.
void SteeringWheel::onDisable() {
  held_ = false;
  setAngle(0.0f);
}

void SteeringWheel::setAngle(float degrees) {
  float limit = std::abs(maxAngle);
  float next = std::clamp(degrees, -limit, limit);
  if (next == angle_) return;
  angle_ = next;
  // The bindings may destroy this wheel; nothing below touches it.
  invokeAll(onValueChanged, Json(value()));
}

namespace {
const bool registered = describe<SteeringWheel>("SteeringWheel")
                            .field("maxAngle", &SteeringWheel::maxAngle)
                            .field("returnSpeed", &SteeringWheel::returnSpeed)
                            .field("interactable", &SteeringWheel::interactable)
                            .field("onValueChanged", &SteeringWheel::onValueChanged)
                            .done();
}

}  // namespace hs
