#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventBinding.h"

namespace hs {

// A control that runs its bindings when the player clicks it, or presses
// its keyboard shortcut `key` (an Input key name; none when empty). A key
// press reaches one button only: see UiLayout::routeKeys.
class Button : public Component {
public:
  bool interactable = true;
  std::vector<EventBinding> onClick;
  std::string key;
  // Off: the shortcut is not taken, while clicks still are (a game switches
  // it off in states where the key must not act).
  bool keyEnabled = true;

  // A player's click: false, and nothing happens, unless the object is active
  // in the hierarchy, the component enabled and the button interactable.
  bool click();
};

}  // namespace hs
