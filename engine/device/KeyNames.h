#pragma once
#include <SDL_scancode.h>

#include <string>

namespace hs {

// The name Input knows a physical key by ("W", "Up", "Space", "Backquote",
// "7"), or "" for keys the game has no use for. Physical positions, so WASD
// drive the same on every keyboard layout.
std::string keyName(SDL_Scancode code);

}  // namespace hs
