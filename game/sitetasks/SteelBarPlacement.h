#pragma once
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace hs {
class Component;
}

// The placement that the three steel-bar tasks share: the bar is set on its
// marker, loses its hinge and body (it becomes fixed scenery), the stone bar
// empties, its pick point and the marker's trigger go, and the hook is free
// for the next bar.
namespace site {

struct BarPlacement {
  glm::vec3 localPosition{0.0f};
  glm::vec3 localEuler{0.0f};
  bool removeWholeGhost = false;  // the marker's first child goes, not only its mesh
};

void placeBar(hs::Component& bar, hs::GameObject& marker, const hs::Ref<hs::Image>& filler, bool& ispark,
              const hs::Ref<hs::GameObject>& pickpoint, const BarPlacement& how);

}  // namespace site

namespace site {
// A bar places once: its placement component stops hearing reports at once
// (a second marker in the same step) and is removed at the end of the frame.
void placedOnce(hs::Component& placement);
}  // namespace site
