#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace hs {

// A coloured or sprite-textured rectangle. Progress bars are images whose
// fill amount shows how much of the rectangle is drawn.
class Image : public Component {
public:
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string sprite;               // "" draws a plain rectangle
  std::string fillMethod = "none";  // none, horizontal, vertical, radial360
  bool raycastTarget = true;        // catches the pointer, so widgets below it get nothing

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]: game code compares a full bar with exactly 1.
  void setFillAmount(float amount);

private:
  float fillAmount_ = 1.0f;
};

}  // namespace hs
