/*
 * Turns writes from code, pointer and keys into one stored value and tells the bindings when it
 * changes. Both setters store through normalized(), so value_ fits the range of that moment.
 * moveAsPlayer() and release() add the checks for player input, and update() maps the key pair
 * onto those same two calls.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/platform/Input.h"
#include "engine/ui/ControlOptions.h"

namespace hs {

float Slider::normalized(float v) const {
  // Sorted because std::clamp needs lo <= hi, so reversed limits still work. NaN then becomes the
  // lower limit, as clamp would pass it through.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  // Read through value(), not value_: with 5 stored and maxValue since lowered to 3, setting 3 is
  // no change and notifies nobody.
  float before = value();
  value_ = normalized(v);
  float now = value_;
  // The bindings may destroy this slider; nothing below touches it.
  if (now != before) invokeAll(onValueChanged, Json(now));
}

bool Slider::moveAsPlayer(float v) {
  if (!isActiveAndEnabled() || !interactable) return false;
  setValue(v);
  return true;
}

void Slider::release() {
  if (!isActiveAndEnabled()) return;
  // Spring-back bindings may destroy the slider: keep what onRelease needs first.
  Ref<Slider> self(this);
  std::vector<EventBinding> bindings = onRelease;
  float released = value();
  if (springBack) setValue(0.0f);
  // Read again, as the range may exclude 0 or a binding may have set another value. If the slider
  // is gone, the value from before the spring-back is sent.
  if (self) released = self->value();
  invokeAll(bindings, Json(released));
}

float Slider::pushedTo(float push) const {
  if (minValue < 0.0f && maxValue > 0.0f)
    return (push >= 0.0f ? push * maxValue : -push * minValue) * ControlOptions::sliderTravel;
  // Limits 0 and 10 turn the pushes -1, 0 and 1 into 0, 5 and 10.
  return minValue + (push + 1.0f) * 0.5f * (maxValue - minValue);
}

void Slider::update() {
  bool positive = !keyPositive.empty() && Input::getKey(keyPositive);
  bool negative = !keyNegative.empty() && Input::getKey(keyNegative);
  // The positive key wins when both are down. Once set, the flag survives a refused move, so a
  // slider made non-interactable during the hold still gets its release.
  if (positive || negative) heldByKey_ = moveAsPlayer(pushedTo(positive ? 1.0f : -1.0f)) || heldByKey_;
  bool letGo =
      (!keyPositive.empty() && Input::getKeyUp(keyPositive)) || (!keyNegative.empty() && Input::getKeyUp(keyNegative));
  if (letGo && !positive && !negative && heldByKey_) {
    heldByKey_ = false;
    release();
  }
}

namespace {
const bool registered = describe<Slider>("Slider")
                            .field("minValue", &Slider::minValue)
                            .field("maxValue", &Slider::maxValue)
                            .field("wholeNumbers", &Slider::wholeNumbers)
                            .field("interactable", &Slider::interactable)
                            .field("springBack", &Slider::springBack)
                            .field("keyPositive", &Slider::keyPositive)
                            .field("keyNegative", &Slider::keyNegative)
                            .field("onValueChanged", &Slider::onValueChanged)
                            .field("onRelease", &Slider::onRelease)
                            .property("value", &Slider::value, &Slider::setValueWithoutNotify)
                            .done();
}

}  // namespace hs
