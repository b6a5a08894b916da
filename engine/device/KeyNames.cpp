/*
 * Maps SDL scancodes to key names: runs of consecutive codes are computed by offset, the rest go
 * through a switch, and a code found in neither gives an empty string.
 */
#include "engine/device/KeyNames.h"

namespace hs {

std::string keyName(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return std::string(1, static_cast<char>('A' + (code - SDL_SCANCODE_A)));
  // SDL orders the digit row 1..9, 0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return std::string(1, static_cast<char>('1' + (code - SDL_SCANCODE_1)));
  // F1 to F12 are consecutive in SDL: F10 has offset 9, so 1 + 9 gives "F10".
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    std::string name(1, 'F');  // built up: g++ 12 misreads "F" + to_string as an overlapping copy
    name.append(std::to_string(1 + (code - SDL_SCANCODE_F1)));
    return name;
  }
  switch (code) {
    // 0 comes right after 9 in SDL's order, so the digit range above stops short of it; offset 9
    // from '1' would give ':'.
    case SDL_SCANCODE_0:
      return "0";
    case SDL_SCANCODE_UP:
      return "Up";
    case SDL_SCANCODE_DOWN:
      return "Down";
    case SDL_SCANCODE_LEFT:
      return "Left";
    case SDL_SCANCODE_RIGHT:
      return "Right";
    case SDL_SCANCODE_SPACE:
      return "Space";
    case SDL_SCANCODE_ESCAPE:
      return "Escape";
    case SDL_SCANCODE_GRAVE:
      return "Backquote";
    case SDL_SCANCODE_RETURN:
      return "Return";
    // Both enter keys share one name, so callers cannot tell them apart by it.
    case SDL_SCANCODE_KP_ENTER:
      return "Return";
    case SDL_SCANCODE_TAB:
      return "Tab";
    case SDL_SCANCODE_BACKSPACE:
      return "Backspace";
    case SDL_SCANCODE_LSHIFT:
      return "LeftShift";
    case SDL_SCANCODE_RSHIFT:
      return "RightShift";
    case SDL_SCANCODE_LCTRL:
      return "LeftControl";
    case SDL_SCANCODE_RCTRL:
      return "RightControl";
    case SDL_SCANCODE_LALT:
      return "LeftAlt";
    case SDL_SCANCODE_RALT:
      return "RightAlt";
    case SDL_SCANCODE_MINUS:
      return "Minus";
    case SDL_SCANCODE_EQUALS:
      return "Equals";
    case SDL_SCANCODE_COMMA:
      return "Comma";
    case SDL_SCANCODE_PERIOD:
      return "Period";
    default:
      return "";
  }
}

}  // namespace hs
