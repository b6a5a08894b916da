#pragma once
#include "engine/render/UiFonts.h"
#include "engine/render/UiViewport.h"

struct ImDrawList;

namespace hs {

class Button;
class Component;
class GameObject;
class Image;
class Slider;

// Which control the pointer is over and which one it holds down, for the
// hover and pressed looks.
struct UiPointerLook {
  const Component* hovered = nullptr;
  const Component* pressed = nullptr;
};

// Draws the widget model through an ImGui draw list (ImGui's own widgets take
// no part): every canvas in UiLayout::canvasesInDrawOrder(), every object in
// its drawing order at the rectangle UiLayout computes, clipped like the
// pointer is. Buttons look normal, hovered, pressed or disabled; sliders
// draw a track, a fill from their rest point and a knob.
class UiRenderer {
public:
  explicit UiRenderer(const UiFonts& fonts) : fonts_(fonts) {}

  void draw(ImDrawList* list, const UiViewport& viewport, const UiPointerLook& look) const;

private:
  void drawObject(ImDrawList* list, const GameObject& o, const UiViewport& vp, float canvasScale,
                  const UiPointerLook& look) const;
  void drawImage(ImDrawList* list, const Image& image, const Button* button, const Rect& r, float unit,
                 const UiPointerLook& look) const;
  void drawSlider(ImDrawList* list, const Slider& slider, const Rect& r, float unit) const;

  const UiFonts& fonts_;
};

}  // namespace hs
