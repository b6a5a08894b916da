#pragma once
#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace hs {

// Where the widget trees live in the window: laid out in the safe area
// (Application::safeArea, in window pixels from the top left) and drawn in
// ImGui units, which are window pixels divided by the display's pixel density.
struct UiViewport {
  glm::vec2 origin{0.0f};  // the safe area's top-left corner, window pixels
  glm::vec2 size{0.0f};    // the layout's screen size, pixels
  float pixelsPerPoint = 1.0f;

  // The safe area clamped into the window; an empty one means the whole window.
  static UiViewport forWindow(glm::vec2 windowPixels, glm::vec4 safeArea, float pixelsPerPoint = 1.0f);

  // Window pixel -> layout pixel (what UiLayout's pointer routing takes).
  glm::vec2 toLayout(glm::vec2 windowPixel) const { return windowPixel - origin; }
  // Layout pixel -> ImGui drawing units.
  glm::vec2 toDraw(glm::vec2 layoutPixel) const { return (layoutPixel + origin) / pixelsPerPoint; }
  Rect toDraw(const Rect& r) const {
    glm::vec2 a = toDraw(r.min());
    return {a.x, a.y, r.width / pixelsPerPoint, r.height / pixelsPerPoint};
  }
};

}  // namespace hs
