#pragma once
#include <map>
#include <string>

#include "engine/render/Gl.h"
#include "engine/render/SpriteTextures.h"
#include "engine/render/UiFonts.h"
#include "engine/render/UiOverdraw.h"
#include "engine/render/UiTextCache.h"
#include "engine/ui/UiPointerLook.h"
#include "engine/ui/UiViewport.h"

struct ImDrawList;

namespace hs {

class Button;
class Component;
class GameObject;
class Image;
class Slider;

// Draws the widget model through an ImGui draw list (ImGui's own widgets take
// no part): every canvas in UiLayout::canvasesInDrawOrder(), every object in
// its drawing order at the rectangle UiLayout computes, clipped like the
// pointer is. Buttons look normal, hovered, pressed or disabled; sliders
// draw a track, a fill from their rest point and a knob. An image whose
// sprite name is in the SpriteRegistry shows that picture; other names are
// UiPaint's drawn shapes.
class UiRenderer {
public:
  explicit UiRenderer(const UiFonts& fonts) : fonts_(fonts) {}

  void draw(ImDrawList* list, const UiViewport& viewport, const UiPointerLook& look);
  // After draw(): opaque widgets cover the whole screen, so the world behind is not seen.
  bool hidesWorld() const { return hidesWorld_; }
  // Objects of the last draw() left out because opaque shapes drawn later hide them.
  int hiddenObjects() const { return overdraw_.hiddenObjects(); }
  // Off draws every object even where it cannot be seen (to compare pictures).
  bool leaveOutHidden = true;

  // GL textures that cameras drew this frame, by their target names; an
  // image whose sprite is one of the names shows that picture.
  std::map<std::string, GLuint> cameraPictures;

private:
  void drawObject(ImDrawList* list, const GameObject& o, const UiViewport& vp, float canvasScale,
                  const UiPointerLook& look);
  void drawImage(ImDrawList* list, const Image& image, const Button* button, const Rect& r, float unit,
                 const UiPointerLook& look, bool unclipped);
  // False when no registered sprite has that name.
  bool drawPicture(ImDrawList* list, const Image& image, const Rect& r, glm::vec4 tint);
  void drawSlider(ImDrawList* list, const Slider& slider, const Rect& r, float unit);

  const UiFonts& fonts_;
  SpriteTextures pictures_;
  UiTextCache texts_;
  UiOverdraw overdraw_;
  bool hidesWorld_ = false;
};

}  // namespace hs
