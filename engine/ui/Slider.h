#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventBinding.h"

namespace hs {

// A control with a value between minValue and maxValue. The machines read a
// slider as a three-way switch, so each slider also has a key pair: while the
// positive key is held the value is maxValue, while the negative one is held
// minValue, and letting go of both releases the slider like a lifted finger.
class Slider : public Component {
public:
  float minValue = -1.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  bool springBack = false;  // returns to 0 (clamped into the range) when released
  std::string keyPositive;  // key names as Input knows them ("Up", "W"); "" for none
  std::string keyNegative;
  std::vector<EventBinding> onValueChanged;  // called with the new value
  std::vector<EventBinding> onRelease;       // called with the value after any spring-back

  // The stored value clamped into the range (rounded for whole numbers), so
  // a range set after the value still holds.
  float value() const { return normalized(value_); }
  // Clamps and rounds; runs onValueChanged only when the value changed.
  void setValue(float v);
  // Sets the value without telling anyone (data files, restoring settings).
  void setValueWithoutNotify(float v) { value_ = normalized(v); }

  // The player drags the slider to v: false when the object is inactive, the
  // component disabled or the slider not interactable.
  bool moveAsPlayer(float v);
  // The player lets go: spring back when asked to, then onRelease. Nothing
  // happens on an inactive object or a disabled component.
  void release();
  // Where a push in -1..1 (a held key is all the way, a stick its lean)
  // takes the slider: a range around 0 maps no push to 0 and the ends
  // only the player's slider travel of the way (ControlOptions), any other
  // range is spanned end to end.
  float pushedTo(float push) const;

  void update() override;

private:
  float normalized(float v) const;

  float value_ = 0.0f;
  bool heldByKey_ = false;  // a key moved it, so letting go of the keys releases it
};

}  // namespace hs
