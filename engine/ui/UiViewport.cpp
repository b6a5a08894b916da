/*
 * Fits the widget layout into the window's safe area.
 */
#include "engine/ui/UiViewport.h"

#include <algorithm>

namespace hs {

UiViewport UiViewport::forWindow(glm::vec2 window, glm::vec4 safe, float pixelsPerPoint) {
  UiViewport v;
  v.pixelsPerPoint = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
  glm::vec2 lo(safe.x, safe.y), hi = lo + glm::vec2(safe.z, safe.w);
  lo = glm::clamp(lo, glm::vec2(0.0f), window);
  hi = glm::clamp(hi, glm::vec2(0.0f), window);
  // Both corners were clamped, so an area wholly outside has collapsed: in a window 400 wide, x
  // from 500 to 600 becomes 400 to 400.
  if (!(hi.x - lo.x > 0.0f) || !(hi.y - lo.y > 0.0f)) {
    lo = glm::vec2(0.0f);
    hi = window;
  }
  v.origin = lo;
  v.size = hi - lo;
  return v;
}

}  // namespace hs
