#pragma once
#include <array>
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Slider.h"

namespace hs {

// Works the two leading sliders of the panel on screen with a stick: its y
// moves the first active, interactable slider in drawing order and its x the
// second, like a finger would; centring the stick lets go of them.
class GamepadSliders {
public:
  // Returns the part of the stick no slider took (an axis with no slider to
  // work), for looking round.
  glm::vec2 update(glm::vec2 stick);

private:
  std::array<Ref<Slider>, 2> held_;
};

}  // namespace hs
