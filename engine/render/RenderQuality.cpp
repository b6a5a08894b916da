#include "engine/render/RenderQuality.h"

#include <algorithm>

#include "engine/platform/Application.h"

namespace hs {

RenderQuality RenderQuality::forLevel(int level) {
  // Very Low .. Ultra. Level 0 is for the weakest phones: no shadow pass and
  // a quarter of the pixels. Ultra's 2048 texels over its 70 m square are
  // 3.4 cm each, what a 720p pixel covers 20 m away, and the filter softens
  // them; 4096 would take four times the memory and a slower pass for a
  // picture nobody tells apart, so Ultra reaches farther instead.
  static const RenderQuality table[] = {
      {0, 1, 30, 0.5f, 0.25f, 0.012f, 2, false},     {512, 1, 35, 0.75f, 0.5f, 0.011f, 2, false},
      {1024, 1, 40, 0.85f, 0.75f, 0.011f, 4, false}, {1024, 4, 45, 1.0f, 1.0f, 0.011f, 4, true},
      {2048, 8, 55, 1.0f, 1.0f, 0.01f, 8, true},     {2048, 8, 70, 1.0f, 1.0f, 0.01f, 8, true},
  };
  return table[std::clamp(level, 0, 5)];
}

RenderQuality RenderQuality::current() { return forLevel(Application::qualityLevel()); }

}  // namespace hs
