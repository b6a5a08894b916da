#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace hs {

// Where a widget sits inside its parent's rectangle, in the canvas's reference
// units with y growing down: anchors (0, 0) are the parent's top-left corner
// and (1, 1) its bottom-right; the pivot (0, 0) is the widget's own top-left.
// Apart anchors stretch the widget with the parent and sizeDelta is then what
// it adds to the anchors' span. anchoredPosition moves the pivot away from the
// anchors' reference point (positive y moves down). The object's transform
// scale in x and y scales the widget and its children about the pivot;
// its position and rotation take no part in layout.
class RectTransform : public Component {
public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
};

}  // namespace hs
