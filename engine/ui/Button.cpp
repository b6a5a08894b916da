#include "engine/ui/Button.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/ui/UiLayout.h"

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
                            .field("key", &Button::key)
                            .field("keyEnabled", &Button::keyEnabled)
                            .done();
// Shortcuts are routed once a frame, after every component's update.
const int keyHook =
    Engine::get().addHook(Engine::Phase::AfterUpdate, [] { UiLayout::routeKeys(Application::screenSize()); });
}  // namespace

}  // namespace hs
