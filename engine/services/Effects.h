#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/PrefabRef.h"

namespace hs {

class GameObject;

// One-off effects (sparks, dust, heaps left behind) made from a template
// wherever something happened, and removed again after their lifetime.
class Effects {
public:
  // A copy of `prefab` as a root of the active scene at this world pose; with
  // a lifetime above 0 it is destroyed that many seconds of game time later.
  // Null (with a log line) when the template is empty or cannot be made.
  static GameObject* spawn(const PrefabRef& prefab, glm::vec3 position,
                           glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f), float lifetime = 0.0f);
};

}  // namespace hs
