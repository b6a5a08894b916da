/*
 * Each event goes to the key, pointer, touch, wheel or gamepad handling, which ends in calls to
 * Input and UiLayout. A press is decided once, on the way down: pointerDown sets pressing_ and
 * notes whether the world or a widget got it, and moves and the release follow that decision.
 * heldKeys_ does the same for keys, so that a release undoes what its press sent. Losing window
 * focus ends both kinds of hold, after which late releases find nothing to undo.
 */
#include "engine/device/WindowInput.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/device/KeyBindings.h"
#include "engine/device/KeyNames.h"
#include "engine/device/Window.h"
#include "engine/platform/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"

namespace hs {
namespace {

// Screen pixels one wheel notch scrolls.
constexpr float kWheelStep = 60.0f;

// Climbs from the hit widget through its parents, so of nested scroll views the innermost enabled
// one wins. A null hit gives null.
ScrollRect* scrollViewAbove(Component* hit) {
  for (GameObject* o = hit ? hit->gameObject() : nullptr; o; o = o->parent())
    for (ScrollRect* sr : o->getComponents<ScrollRect>())
      if (sr->isActiveAndEnabled()) return sr;
  return nullptr;
}

}  // namespace

WindowInput::WindowInput(Window& window) : window_(window) {
  // Fingers are handled as fingers; SDL's copies of them as mouse events would click twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

// SDL gives mouse positions in window units, while pointer_ is kept in pixels: at a density of 2,
// (100, 50) becomes (200, 100).
glm::vec2 WindowInput::toWindowPixels(float x, float y) const { return glm::vec2(x, y) * window_.pixelDensity(); }

void WindowInput::pointerDown(glm::vec2 p, const UiViewport& vp) {
  pointer_ = p;
  pressing_ = true;
  glm::vec2 at = vp.toLayout(p);
  // Tested before UiLayout hears of the press, so worldPress_ reflects the widgets as they stood
  // when it landed, whatever their handlers then change.
  Component* hit = UiLayout::hitTest(at, vp.size);
  pressed_ = hit;
  UiLayout::pointerDown(at, vp.size);
  Input::setPointerPosition(p);
  // The world only gets presses that no widget took.
  worldPress_ = hit == nullptr;
  if (worldPress_) Input::setPointerDown(true);
}

void WindowInput::pointerMove(glm::vec2 p, const UiViewport& vp) {
  pointer_ = p;
  // Motion is what marks the pointer as inside again after a leave event.
  pointerInside_ = true;
  Input::setPointerPosition(p);
  if (pressing_) UiLayout::pointerMove(vp.toLayout(p), vp.size);
}

void WindowInput::pointerUp(glm::vec2 p, const UiViewport& vp) {
  pointer_ = p;
  // A release may come with no press to end, for instance after releaseEverything has already
  // ended it.
  if (!pressing_) return;
  pressing_ = false;
  pressed_ = nullptr;
  UiLayout::pointerUp(vp.toLayout(p), vp.size);
  if (worldPress_) Input::setPointerDown(false);
  worldPress_ = false;
}

void WindowInput::wheel(glm::vec2 delta, const UiViewport& vp) {
  // Aims at the last known pointer position, in layout units.
  ScrollRect* sr = scrollViewAbove(UiLayout::hitTest(vp.toLayout(pointer_), vp.size));
  if (!sr) return;
  // Wheel up (positive) goes back toward the start; a horizontal view takes the plain wheel too.
  glm::vec2 pixels = -delta * kWheelStep;
  // One notch up gives (0, -60), which a view that is only horizontal takes as (-60, 0).
  if (sr->horizontal && !sr->vertical) pixels = glm::vec2(pixels.x + pixels.y, 0.0f);
  sr->scrollBy(pixels, vp.size);
}

void WindowInput::key(const SDL_Event& e) {
  // Dropping repeats before the F11 test keeps a held F11 from flipping the mode again and again.
  if (e.key.repeat) return;
  if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) {
    window_.toggleFullscreen();
    return;
  }
  std::string physical = keyName(e.key.keysym.scancode);
  if (physical.empty()) return;
  if (e.type == SDL_KEYDOWN) {
    // A captured key is not entered in heldKeys_, so its later key-up releases nothing in the
    // game.
    if (KeyBindings::offerToCapture(physical)) return;
    std::string name = KeyBindings::gameKeyForKey(physical);
    if (name.empty()) return;
    heldKeys_[physical] = name;
    Input::pressKey(name);
  } else if (auto held = heldKeys_.find(physical); held != heldKeys_.end()) {
    // Copied because erase destroys the entry. Erasing comes before the search so that only other
    // keys can match.
    std::string name = held->second;
    heldKeys_.erase(held);
    // W and the up arrow both hold "Up": letting go of one keeps it held for the other.
    for (const auto& [other, k] : heldKeys_)
      if (k == name) return;
    Input::releaseKey(name);
  }
}

// Widgets get a cancel instead of a pointer-up, so the interrupted press is not delivered to them
// as a release.
void WindowInput::releaseEverything() {
  for (const auto& [physical, k] : heldKeys_) Input::releaseKey(k);
  heldKeys_.clear();
  if (pressing_) UiLayout::cancelPointer();
  pressing_ = false;
  pressed_ = nullptr;
  if (worldPress_) Input::setPointerDown(false);
  worldPress_ = false;
}

void WindowInput::setKeyboardEnabled(bool on) {
  // While the keyboard is off, handle() drops key-ups too, so keys held at the switch must be
  // released here or they would stay down.
  if (!on && keyboard_) {
    for (const auto& [physical, k] : heldKeys_) Input::releaseKey(k);
    heldKeys_.clear();
  }
  keyboard_ = on;
}

void WindowInput::setPointerEnabled(bool on) {
  // Pointer events are dropped while this is off, so a press in progress has to end now.
  if (!on && pointerOn_) releaseEverything();
  pointerOn_ = on;
}

void WindowInput::handle(const SDL_Event& e, const UiViewport& vp) {
  switch (e.type) {
    case SDL_QUIT:
      close_ = true;
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseEverything();
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) pointerInside_ = false;
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (keyboard_) key(e);
      return;
    default:
      break;
  }
  // The pads are asked first, so controllers keep working while the pointer is off.
  if (pads_.handle(e) || !pointerOn_) return;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        usingTouch_ = false;
        pointerDown(toWindowPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), vp);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pointerUp(toWindowPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), vp);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        usingTouch_ = false;
        pointerMove(toWindowPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), vp);
      }
      break;
    case SDL_MOUSEWHEEL:
      wheel(glm::vec2(e.wheel.preciseX, e.wheel.preciseY), vp);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // One finger works the widgets, as the widget model expects.
      glm::vec2 size = glm::vec2(window_.drawableSize());
      // SDL gives finger positions as fractions of the window: x = 0.5 on a 1920 pixel wide
      // drawable is pixel 960.
      glm::vec2 p(e.tfinger.x * size.x, e.tfinger.y * size.y);
      usingTouch_ = true;
      // A finger that lands during a press is ignored.
      if (e.type == SDL_FINGERDOWN && !pressing_) pointerDown(p, vp);
      else if (e.type == SDL_FINGERMOTION && pressing_) pointerMove(p, vp);
      else if (e.type == SDL_FINGERUP) pointerUp(p, vp);
      break;
    }
    default:
      break;
  }
}

void WindowInput::pump(const UiViewport& vp, const std::function<bool(const SDL_Event&)>& first) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (!first || !first(e)) handle(e, vp);
}

void WindowInput::update() {
  glm::vec2 spare = padSliders_.update(pads_.rightStick());
  // Both axes are overwritten on each call, so neither keeps a value from an earlier frame.
  Input::setGamepadAxis("LookHorizontal", spare.x);
  Input::setGamepadAxis("LookVertical", spare.y);
}

// Hover is hit-tested afresh on each call, so it stays right when widgets move under a resting
// pointer.
UiPointerLook WindowInput::look(const UiViewport& vp) const {
  UiPointerLook l;
  l.pressed = pressing_ ? pressed_.get() : nullptr;
  // A finger that has lifted hovers over nothing.
  if (pointerOn_ && pointerInside_ && !usingTouch_) l.hovered = UiLayout::hitTest(vp.toLayout(pointer_), vp.size);
  return l;
}

}  // namespace hs
