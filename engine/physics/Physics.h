#pragma once
#include <glm/glm.hpp>
#include <initializer_list>
#include <limits>

namespace hs {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, if any
  GameObject* gameObject() const;  // the collider's object
};

// Queries against the physics world. They see the world as the last physics
// step left it, plus colliders and bodies added or changed since (not
// transforms moved since; syncTransforms() pushes those first).
class Physics {
public:
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

  // A mask of the given object layers (0..31).
  static int layerMask(std::initializer_list<int> layers);
  static bool inMask(int layer, int mask) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

  // The nearest collider on objects of `layerMask` along the ray within
  // `maxDistance`; triggers only when `hitTriggers`.
  static bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, RaycastHit& out,
                      bool hitTriggers = false);
  static bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& out,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = DefaultRaycastLayers) {
    return raycast(origin, direction, maxDistance, layerMask, out, false);
  }
  static void syncTransforms();
  static glm::vec3 gravity();
  static void setGravity(glm::vec3 gravity);
};

}  // namespace hs
