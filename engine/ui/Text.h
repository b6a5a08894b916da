#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace hs {

// A line of text drawn inside its object's rectangle. Text never catches the
// pointer: a label over a button leaves the click to the button.
class Text : public Component {
public:
  std::string text;
  int fontSize = 28;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string alignment = "center";  // left, center, right
  bool bold = false;
};

}  // namespace hs
