#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace hs {

// Keyboard, pointer and gamepad state as the game reads it in a frame. Key
// names are plain words: "J", "Up", "Left", "W", "Space", "Escape", "Backquote".
// Devices (the window, the console) queue changes; they take effect when the
// next frame begins, so every component sees the same state for a whole frame.
class Input {
public:
  static bool getKey(std::string_view name);
  static bool getKeyDown(std::string_view name);
  static bool getKeyUp(std::string_view name);
  static bool anyKeyDown();

  static void pressKey(std::string_view name);
  static void releaseKey(std::string_view name);
  // Down in the next frame and up in the one after.
  static void tapKey(std::string_view name);

  // -1..1 from the arrow keys, or from a gamepad stick when it is further
  // from 0. "Horizontal" and "Vertical". Other keys reach the arrows through
  // the devices' key bindings (W/A/S/D among them).
  static float getAxis(std::string_view axis);
  static void setGamepadAxis(std::string_view axis, float value);

  // Pointer in window pixels, origin top left.
  static glm::vec2 pointerPosition();
  static void setPointerPosition(glm::vec2 position);
  static bool pointerDown();
  static void setPointerDown(bool down);

  static void beginFrame();
  static void reset();
};

}  // namespace hs
