#pragma once
#include <glm/glm.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hs {

// The root of a widget tree. Its rectangle is the whole screen measured in
// reference units: widgets are laid out as if the screen were about
// referenceResolution in size, then scaled to the real pixels.
class Canvas : public Component {
public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };  // JSON "overlay" / "camera"

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;  // camera mode only: the camera the renderer puts the canvas in front of
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;  // 0: follow the width, 1: follow the height
  int sortingOrder = 0;             // higher draws on top

  // Pixels per reference unit on a screen of this size. The width and height
  // ratios are blended in log space, so a screen twice as wide and half as
  // tall as the reference keeps scale 1 at a match of 0.5.
  float scaleFactor(glm::vec2 screen) const;
};

}  // namespace hs
