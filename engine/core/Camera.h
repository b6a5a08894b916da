#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace hs {

// A view into the world. The renderer draws through the enabled camera with
// the highest depth; headless runs only keep its settings.
class Camera : public Component {
public:
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float depth = 0.0f;
  glm::vec4 backgroundColor{0.53f, 0.72f, 0.9f, 1.0f};

  // The enabled camera of the highest depth, or null.
  static Camera* main();
};

}  // namespace hs
