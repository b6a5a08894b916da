/*
 * Converts scroll distances in pixels into normalized positions. The one-argument scrollBy picks
 * an axis and a screen size, then hands over to the two-argument one, which measures content and
 * view through UiLayout and moves each enabled axis with advance.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace hs {
namespace {

void advance(float& position, float pixels, float overhang) {
  // Content 1000 wide in a 600 view overhangs by 400, so 100 pixels add 0.25. Without overhang the
  // position stays put, which also avoids dividing by zero.
  if (overhang > 0.0f) position = std::clamp(position + pixels / overhang, 0.0f, 1.0f);
}

}  // namespace

void ScrollRect::scrollBy(float pixels) {
  const Canvas* canvas = UiLayout::canvasOf(*gameObject());
  // At the reference resolution one screen pixel is one reference pixel.
  glm::vec2 screen = canvas ? canvas->referenceResolution : glm::vec2(1280.0f, 720.0f);
  scrollBy(horizontal ? glm::vec2(pixels, 0.0f) : glm::vec2(0.0f, pixels), screen);
}

void ScrollRect::scrollBy(glm::vec2 pixels, glm::vec2 screenSize) {
  const RectTransform* moved = content.get();
  const RectTransform* view = gameObject()->getComponent<RectTransform>();
  if (!moved || !view) return;
  // Both rectangles are measured for the same screen as the pixels, so the ratio has no unit.
  Rect c = UiLayout::screenRect(*moved, screenSize), v = UiLayout::screenRect(*view, screenSize);
  if (horizontal) advance(horizontalNormalizedPosition, pixels.x, c.width - v.width);
  if (vertical) advance(verticalNormalizedPosition, pixels.y, c.height - v.height);
}

namespace {
const bool registered = describe<ScrollRect>("ScrollRect")
                            .field("content", &ScrollRect::content)
                            .field("horizontal", &ScrollRect::horizontal)
                            .field("vertical", &ScrollRect::vertical)
                            .field("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition)
                            .field("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition)
                            .done();
}

}  // namespace hs
