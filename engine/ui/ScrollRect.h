#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace hs {

// A view onto a content rectangle larger than itself. The view is the
// ScrollRect's own rectangle; the content (a descendant) is placed by the
// normalized positions: 0 shows the content's left (top) end, 1 its right
// (bottom) end. Content no larger than the view stays where layout puts it.
// Widgets under a ScrollRect only catch the pointer inside the view.
class ScrollRect : public Component {
public:
  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = false;
  float horizontalNormalizedPosition = 0.0f;
  float verticalNormalizedPosition = 0.0f;

  // Scrolls toward the content's far end (negative: back) by reference
  // pixels of the canvas, along the horizontal axis when it scrolls, else the
  // vertical one. The scroll range is measured at the canvas's reference
  // resolution; pointer drags use the exact overload below.
  void scrollBy(float pixels);
  // Scrolls by screen pixels on a screen of this size, on the enabled axes.
  void scrollBy(glm::vec2 pixels, glm::vec2 screenSize);
};

}  // namespace hs
