#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace hs {

// Turns its object about a local axis at a steady rate in game time (a
// mixer's drum, a spreader's disc): it stands still while the game is paused.
class Spinner : public Component {
public:
  glm::vec3 axis{0, 0, 1};
  float degreesPerSecond = 30.0f;

  void update() override;
};

}  // namespace hs
