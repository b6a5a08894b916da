#include "engine/core/Camera.h"

#include "engine/core/Describe.h"
#include "engine/core/SceneManager.h"

namespace hs {

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : SceneManager::findObjectsOfType<Camera>())
    if (!best || c->depth > best->depth) best = c;
  return best;
}

namespace {
const bool registered = describe<Camera>("Camera")
                            .field("fieldOfView", &Camera::fieldOfView)
                            .field("nearClip", &Camera::nearClip)
                            .field("farClip", &Camera::farClip)
                            .field("depth", &Camera::depth)
                            .field("backgroundColor", &Camera::backgroundColor)
                            .done();
}

}  // namespace hs
