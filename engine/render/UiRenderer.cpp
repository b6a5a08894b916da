/*
 * Walks the canvases and their objects in drawing order and turns live widgets into ImGui
 * draw-list commands. Layout rectangles are converted from screen pixels to draw units first, and
 * the same scale sizes corners, strokes and text. An image goes to drawPicture() and falls back to
 * a drawn shape when that returns false. Opaque shapes are reported to the overdraw tracker while
 * their object is being drawn, and the tracker removes hidden triangles once the last canvas is
 * done.
 */
#include "engine/render/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/device/KeyBindings.h"
#include "engine/platform/SpriteRegistry.h"
#include "engine/render/UiPaint.h"
#include "engine/render/UiText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlOptions.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace hs {
namespace {

// The scale an object is drawn at relative to its canvas (pop-in tweens scale dialogs).
float objectScale(const GameObject& o) {
  float s = 1.0f;
  for (const GameObject* a = &o; a; a = a->parent()) {
    // The canvas's own scale stays out, since its scale factor is multiplied in separately by
    // drawObject().
    if (a->getComponent<Canvas>()) break;
    // Only the vertical scale counts, as text and radii take a single factor; the absolute value
    // keeps a mirrored object's sizes positive.
    s *= std::abs(a->transform().localScale.y);
  }
  return s;
}

bool live(const Component* c) { return c && c->enabled() && !c->isDestroyed(); }

// Disabled wins over pressed, and pressed over hovered. Disabled white becomes 0.4 * 1 + 0.6 *
// 0.55 = 0.73 grey at 0.6 alpha, so it also stops counting as an opaque cover.
glm::vec4 buttonTint(glm::vec4 c, const Button& b, const UiPointerLook& look) {
  if (!b.interactable) return glm::vec4(glm::mix(glm::vec3(c), glm::vec3(0.55f), 0.6f), c.a * 0.6f);
  if (look.pressed == &b) return UiPaint::darken(c, 0.78f);
  if (look.hovered == &b) return UiPaint::lighten(c, 0.14f);
  return c;
}

ImVec2 im(glm::vec2 p) { return {p.x, p.y}; }

}  // namespace

void UiRenderer::draw(ImDrawList* list, const UiViewport& vp, const UiPointerLook& look) {
  pictures_.sweep();
  overdraw_.begin(list);
  for (Canvas* canvas : UiLayout::canvasesInDrawOrder()) {
    float scale = canvas->scaleFactor(vp.size);
    for (GameObject* o : UiLayout::drawOrder(*canvas)) {
      // The start and end calls must enclose the drawing even if the object adds nothing, because
      // drawImage() attaches its cover to the latest entry.
      overdraw_.objectStart();
      drawObject(list, *o, vp, scale, look);
      overdraw_.objectEnd();
    }
  }
  ImVec2 display = ImGui::GetIO().DisplaySize;
  // Needs the finished list, as an object is hidden by what is drawn after it. With leaveOutHidden
  // off, finish() is not called, so no triangles are collapsed and the world counts as visible.
  hidesWorld_ = leaveOutHidden && overdraw_.finish({display.x, display.y});
  texts_.nextFrame();
}

void UiRenderer::drawObject(ImDrawList* list, const GameObject& o, const UiViewport& vp, float canvasScale,
                            const UiPointerLook& look) {
  const RectTransform* rt = o.getComponent<RectTransform>();
  if (!rt) return;
  Rect r = vp.toDraw(UiLayout::screenRect(*rt, vp.size));
  // Draw units per canvas reference unit. A canvas factor of 2, an object scale of 0.5 and 2
  // pixels per point give 0.5.
  float unit = canvasScale * objectScale(o) / vp.pixelsPerPoint;
  std::optional<Rect> clip = UiLayout::clipRect(o, vp.size);
  if (clip) {
    Rect c = vp.toDraw(*clip);
    list->PushClipRect(im(c.min()), im(c.max()), true);
  }
  const Button* button = o.getComponent<Button>();
  // A disabled or destroyed button counts as no button: its image keeps its own colour and gets no
  // shadow.
  if (!live(button)) button = nullptr;
  // Images come before sliders, wheels and text, so a label on the same object lands on top of its
  // background.
  for (const Image* image : o.getComponents<Image>())
    if (live(image)) drawImage(list, *image, button, r, unit, look, !clip);
  for (const Slider* slider : o.getComponents<Slider>())
    if (live(slider)) drawSlider(list, *slider, r, unit);
  for (const SteeringWheel* wheel : o.getComponents<SteeringWheel>())
    if (live(wheel)) UiPaint::wheel(list, r, wheel->angle(), wheel->interactable ? 1.0f : 0.5f, unit);
  for (const Text* text : o.getComponents<Text>())
    if (live(text))
      UiText::draw(list, fonts_, texts_, text->text, r,
                   static_cast<float>(text->fontSize) * unit * ControlOptions::textScale, text->color, text->alignment,
                   text->bold);
  // Must match the push above, or the clip would carry over to the objects drawn next.
  if (clip) list->PopClipRect();
}

void UiRenderer::drawImage(ImDrawList* list, const Image& image, const Button* button, const Rect& r, float unit,
                           const UiPointerLook& look, bool unclipped) {
  glm::vec4 c = button ? buttonTint(image.color, *button, look) : image.color;
  const std::string& sprite = image.sprite;
  // Buttons sit raised on a soft shadow and sink into it when pressed.
  bool raised = button && image.fillMethod == "none" && look.pressed != button;
  if (raised) UiPaint::dropShadow(list, sprite, r, unit, c.a);
  Rect at = r;
  // The shifted rectangle is used for the cover as well, so the tracker sees the shape where it is
  // really painted.
  if (button && look.pressed == button) at.y += std::max(1.0f, 2.0f * unit);  // pressed in
  if (drawPicture(list, image, at, c)) return;
  UiPaint::filledSprite(list, sprite, at, c, unit, image.fillMethod, image.fillAmount());
  // Pictures may hold see-through pixels; drawn shapes are what they say.
  if (std::optional<float> radius = UiPaint::solidRadius(sprite, at, unit);
      leaveOutHidden && unclipped && radius && image.fillMethod == "none" &&
      UiPaint::colour(c) >> IM_COL32_A_SHIFT == 255)
    overdraw_.opaqueShape(at, *radius);
}

bool UiRenderer::drawPicture(ImDrawList* list, const Image& image, const Rect& r, glm::vec4 tint) {
  // Names of drawn shapes win over a camera target or registered sprite with the same name.
  if (UiPaint::knownSprite(image.sprite)) return false;
  GLuint id = 0;
  glm::vec2 uv0(0.0f), uv1(1.0f);
  if (auto camera = cameraPictures.find(image.sprite); camera != cameraPictures.end()) {
    id = camera->second;
    uv0 = {0.0f, 1.0f};  // a framebuffer's rows start at the bottom
    uv1 = {1.0f, 0.0f};
  } else if (std::shared_ptr<const Sprite> sprite = SpriteRegistry::find(image.sprite)) {
    id = pictures_.get(sprite->sharedTexture());
    const Texture& t = sprite->texture();
    glm::vec4 px = sprite->rect();
    // From texels to 0..1: in a 256 wide texture, a sprite at x 64 with width 32 spans u 0.25 to
    // 0.375.
    uv0 = {px.x / t.width(), px.y / t.height()};
    uv1 = {(px.x + px.z) / t.width(), (px.y + px.w) / t.height()};
  } else {
    return false;
  }
  // True although nothing is drawn: the name belongs to a picture, and false would make the caller
  // paint a plain shape instead.
  if (!id || !(r.width > 0.0f) || !(r.height > 0.0f) || tint.a <= 0.0f) return true;
  // Bar fills cut the picture like the drawn shapes; a dial fill shows it whole.
  float amount = std::clamp(image.fillAmount(), 0.0f, 1.0f);
  Rect shown = r;
  if (image.fillMethod == "horizontal") {
    shown.width *= amount;
    // Texture coordinates shrink along with the rectangle, so the picture is cut and not squeezed.
    uv1.x = glm::mix(uv0.x, uv1.x, amount);
  } else if (image.fillMethod == "vertical") {
    shown.y += r.height * (1.0f - amount);
    shown.height *= amount;
    // The bottom edge is kept and the top moves down. At 0.25, a 200 high picture is drawn from
    // 150 down and samples the lowest quarter of its range. Mixing from uv1 works for flipped
    // camera rows too: 1 to 0 becomes 0.25 to 0.
    uv0.y = glm::mix(uv1.y, uv0.y, amount);
  }
  if (shown.width <= 0.0f || shown.height <= 0.0f) return true;
  list->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id)), im(shown.min()), im(shown.max()),
                 im(uv0), im(uv1), UiPaint::colour(tint));
  return true;
}

void UiRenderer::drawSlider(ImDrawList* list, const Slider& s, const Rect& r, float unit) {
  float alpha = s.interactable ? 1.0f : 0.5f;
  float span = s.maxValue - s.minValue;
  // An empty range puts every value at the left end instead of dividing by zero.
  auto xAt = [&](float v) { return r.x + r.width * (span != 0.0f ? (v - s.minValue) / span : 0.0f); };
  float trackH = std::clamp(r.height * 0.3f, 4.0f * unit, r.height);
  float cy = r.y + 0.5f * r.height;
  Rect track{r.x, cy - 0.5f * trackH, r.width, trackH};
  UiPaint::sprite(list, "pill", track, glm::vec4(0.08f, 0.1f, 0.14f, 0.55f * alpha), unit);
  // The fill grows from the rest point: 0 for a centred range, else the minimum.
  float rest = (s.minValue < 0.0f && s.maxValue > 0.0f) ? 0.0f : s.minValue;
  float a = xAt(rest), b = xAt(s.value());
  // The value may lie on either side of the rest point, so the left edge is the smaller x. For -1
  // to 1 over a width of 200, a value of -0.5 fills from 50 to 100.
  Rect fill{std::min(a, b), track.y, std::abs(b - a), trackH};
  UiPaint::sprite(list, "pill", fill, glm::vec4(1.0f, 0.76f, 0.12f, alpha), unit);
  // This is a radius: a 40 high slider at unit 1 gets 18, so the knob is 36 across.
  float knob = std::clamp(r.height * 0.45f, 6.0f * unit, 0.5f * r.height + 6.0f * unit);
  ImVec2 centre(b, cy);
  list->AddCircleFilled(ImVec2(centre.x, centre.y + 2.0f * unit), knob, UiPaint::colour({0, 0, 0, 0.3f * alpha}), 32);
  list->AddCircleFilled(centre, knob, UiPaint::colour({0.97f, 0.97f, 0.97f, alpha}), 32);
  list->AddCircle(centre, knob, UiPaint::colour({0.2f, 0.22f, 0.26f, alpha}), 32, std::max(1.0f, 2.0f * unit));
  // The key pair as bound, so a player sees which keys move this slider.
  float keySize = std::clamp(r.height * 0.32f, 10.0f * unit, 22.0f * unit);
  glm::vec4 keyInk(1.0f, 1.0f, 1.0f, 0.85f * alpha);
  // The key row hangs below the slider's own rectangle, yet it is drawn before the object's clip
  // is popped, so a clipped slider can lose it.
  Rect below{r.x, r.y + r.height, r.width, keySize * 1.2f};
  if (!s.keyNegative.empty())
    UiText::draw(list, fonts_, texts_, KeyBindings::shownKey(s.keyNegative), below, keySize, keyInk, "left", true);
  if (!s.keyPositive.empty())
    UiText::draw(list, fonts_, texts_, KeyBindings::shownKey(s.keyPositive), below, keySize, keyInk, "right", true);
}

}  // namespace hs
