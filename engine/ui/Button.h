#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventBinding.h"

namespace hs {

// A control that runs its bindings when the player clicks it.
class Button : public Component {
public:
  bool interactable = true;
  std::vector<EventBinding> onClick;

  // A player's click: false, and nothing happens, unless the object is active
  // in the hierarchy, the component enabled and the button interactable.
  bool click();
};

}  // namespace hs
