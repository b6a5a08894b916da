#pragma once

namespace hs {

class Component;

// Which control the pointer is over and which one it holds down, for the
// hover and pressed looks.
struct UiPointerLook {
  const Component* hovered = nullptr;
  const Component* pressed = nullptr;
};

}  // namespace hs
