/*
 * Tracks one held flag so that press and release bindings alternate, and registers the control's
 * fields.
 */
#include "engine/ui/HoldButton.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"

namespace hs {

bool HoldButton::press() {
  if (!interactable || !isActiveAndEnabled()) return false;
  // A repeated press reports success without running the bindings again.
  if (pressed_) return true;
  pressed_ = true;
  invokeAll(onPress, nullptr);
  return true;
}

void HoldButton::release() {
  if (!pressed_) return;
  // Cleared before the bindings run, so one that disables this control re-enters release
  // harmlessly.
  pressed_ = false;
  invokeAll(onRelease, nullptr);
}

// A control hidden under the player's finger lets go, so nothing stays held.
void HoldButton::onDisable() { release(); }

namespace {
const bool registered = describe<HoldButton>("HoldButton")
                            .field("interactable", &HoldButton::interactable)
                            .field("onPress", &HoldButton::onPress)
                            .field("onRelease", &HoldButton::onRelease)
                            .done();
}

}  // namespace hs
