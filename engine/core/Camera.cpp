/*
 * Selects cameras by where they draw and registers the type's fields by name. Both lookups walk
 * what the scene manager returns and split it on targetTexture: empty means the screen, anything
 * else a named picture.
 */
#include "engine/core/Camera.h"

#include "engine/core/Describe.h"
#include "engine/core/SceneManager.h"

namespace hs {

Camera* Camera::main() {
  Camera* best = nullptr;
  // The strict comparison keeps the first camera found on a tie: depths 0, 2, 2 give the second
  // one.
  for (Camera* c : SceneManager::findObjectsOfType<Camera>())
    if (c->targetTexture.empty() && (!best || c->depth > best->depth)) best = c;
  return best;
}

std::vector<Camera*> Camera::offscreen() {
  std::vector<Camera*> found;
  for (Camera* c : SceneManager::findObjectsOfType<Camera>())
    if (!c->targetTexture.empty()) found.push_back(c);
  return found;
}

namespace {
// done() returns true, so initialising this constant performs the registration.
const bool registered = describe<Camera>("Camera")
                            .field("fieldOfView", &Camera::fieldOfView)
                            .field("nearClip", &Camera::nearClip)
                            .field("farClip", &Camera::farClip)
                            .field("depth", &Camera::depth)
                            .field("backgroundColor", &Camera::backgroundColor)
                            .field("orthographicSize", &Camera::orthographicSize)
                            .field("targetTexture", &Camera::targetTexture)
                            .field("targetSize", &Camera::targetSize)
                            .done();
}

}  // namespace hs
