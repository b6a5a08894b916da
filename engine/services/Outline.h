#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace hs {

// An outline drawn around its object's meshes (and its children's) to mark
// something the player should pick up. The renderer draws it; game code only
// sets the width (pixels at 720 lines; 0 draws nothing) and the colour.
// Data keys: "outlineWidth" (2), "outlineColor" ([1, 1, 1, 1]: white stands
// out from the orange markers and the brown site it is mostly drawn over).
class Outline : public Component {
public:
  float outlineWidth = 2.0f;
  glm::vec4 outlineColor{1.0f, 1.0f, 1.0f, 1.0f};

  // Negative widths make no sense to the renderer; they are kept at 0.
  void setWidth(float width) { outlineWidth = width < 0.0f ? 0.0f : width; }
  float width() const { return outlineWidth; }
};

}  // namespace hs
