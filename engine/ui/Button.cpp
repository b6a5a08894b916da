#include "engine/ui/Button.h"

#include "engine/core/Describe.h"

namespace hs {

bool Button::click() {
  if (!isActiveAndEnabled() || !interactable) return false;
  // The bindings may destroy this button; nothing below touches it.
  invokeAll(onClick, Json());
  return true;
}

namespace {
const bool registered = describe<Button>("Button")
                            .field("interactable", &Button::interactable)
                            .field("onClick", &Button::onClick)
                            .done();
}

}  // namespace hs
