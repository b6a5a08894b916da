#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/device/GamepadSliders.h"
#include "engine/device/Gamepads.h"
#include "engine/ui/UiPointerLook.h"
#include "engine/ui/UiViewport.h"

union SDL_Event;

namespace hs {

class Component;
class Window;

// Turns the window's events into the game's input: keys into Input (by
// their names), the mouse and the first finger into the widgets' pointer
// routing, or into the world's pointer where no widget is hit; the wheel
// into the scroll view under the pointer; controllers into axes and keys.
// F11 toggles fullscreen.
class WindowInput {
public:
  explicit WindowInput(Window& window);

  // Routes one event; the viewport says where the UI is laid out.
  void handle(const SDL_Event& event, const UiViewport& viewport);
  // Drains SDL's queue; `first` sees each event before the game and returns
  // true to keep it from the game (the console overlay takes its keys).
  void pump(const UiViewport& viewport, const std::function<bool(const SDL_Event&)>& first = {});
  // Once a frame, after the events: the right stick works the sliders.
  void update();
  // Hover and press, for the buttons' looks.
  UiPointerLook look(const UiViewport& viewport) const;

  bool closeRequested() const { return close_; }
  // Off while the console has the keyboard, or for scripted screenshot runs.
  void setKeyboardEnabled(bool on);
  void setPointerEnabled(bool on);
  Gamepads& gamepads() { return pads_; }

private:
  glm::vec2 toWindowPixels(float x, float y) const;
  void pointerDown(glm::vec2 windowPixel, const UiViewport& vp);
  void pointerMove(glm::vec2 windowPixel, const UiViewport& vp);
  void pointerUp(glm::vec2 windowPixel, const UiViewport& vp);
  void wheel(glm::vec2 delta, const UiViewport& vp);
  void key(const SDL_Event& e);
  void releaseEverything();

  Window& window_;
  Gamepads pads_;
  GamepadSliders padSliders_;
  Ref<Component> pressed_;
  bool pressing_ = false;
  bool worldPress_ = false;
  bool pointerInside_ = false;
  bool usingTouch_ = false;
  glm::vec2 pointer_{0.0f};  // window pixels
  bool keyboard_ = true, pointerOn_ = true;
  bool close_ = false;
  // Physical key -> the game key its press went down as (bindings may change while it is held).
  std::map<std::string, std::string> heldKeys_;
};

}  // namespace hs
