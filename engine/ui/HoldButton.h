#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventBinding.h"

namespace hs {

// A control that acts while it is held (gas, brake, steering): its press
// bindings run when the pointer goes down on it, its release bindings when the
// pointer lets go or the control goes away.
class HoldButton : public Component {
public:
  bool interactable = true;
  std::vector<EventBinding> onPress;
  std::vector<EventBinding> onRelease;

  // False, and nothing happens, unless active, enabled and interactable.
  bool press();
  void release();
  bool pressed() const { return pressed_; }

  void onDisable() override;

private:
  bool pressed_ = false;
};

}  // namespace hs
