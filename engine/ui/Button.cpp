#include "engine/ui/Button.h"

#include "engine/core/Describe.h"
#include "engine/platform/Input.h"

namespace hs {

bool Button::click() {
  if (!isActiveAndEnabled() || !interactable) return false;
  // The bindings may destroy this button; nothing below touches it.
  invokeAll(onClick, Json());
  return true;
}

void Button::update() {
  if (!key.empty() && Input::getKeyDown(key)) click();
}

namespace {
const bool registered = describe<Button>("Button")
                            .field("interactable", &Button::interactable)
                            .field("onClick", &Button::onClick)
                            .field("key", &Button::key)
                            .done();
}

}  // namespace hs
