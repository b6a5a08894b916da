#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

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
  // Half the view's height in metres for a straight-down map view; 0 keeps
  // the perspective of fieldOfView.
  float orthographicSize = 0.0f;
  // When named, the camera draws into that picture (a UI image shows it by
  // this name as its sprite) instead of the screen.
  std::string targetTexture;
  int targetSize = 256;  // pixels of the square picture

  // The enabled screen camera (no targetTexture) of the highest depth, or null.
  static Camera* main();
  // The enabled cameras that draw into a named picture.
  static std::vector<Camera*> offscreen();
};

}  // namespace hs
