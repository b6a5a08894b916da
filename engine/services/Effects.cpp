/*
 * Instantiates a template without a parent, sets its position and rotation, and schedules its
 * removal if asked.
 */
#include "engine/services/Effects.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace hs {

GameObject* Effects::spawn(const PrefabRef& prefab, glm::vec3 position, glm::quat rotation, float lifetime) {
  if (prefab.empty()) {
    Log::error("No effect template to spawn");
    return nullptr;
  }
  GameObject* effect = prefab.instantiate(nullptr);
  if (!effect) return nullptr;
  effect->transform().setPosition(position);
  effect->transform().setRotation(rotation);
  // With a lifetime of zero or less nothing is scheduled, and the effect stays until something
  // else destroys it.
  if (lifetime > 0.0f) destroy(effect, lifetime);
  return effect;
}

}  // namespace hs
