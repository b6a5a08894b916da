#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/platform/Assets.h"

namespace hs {

class GameObject;
class Scene;

// Scene, prefab and level files (assets read through Assets): JSON trees of objects.
class DataLoader {
public:
  // Builds a scene file into `scene` and activates it; throws DataError and
  // leaves the scene empty on failure.
  static void loadScene(Scene& scene, const std::string& assetName);
  // Builds objects described inline (tests, tools).
  static void loadSceneJson(Scene& scene, const Json& doc, const std::string& fileLabel);
  // Creates a copy of a prefab under `parent` (nullptr: a root of the active scene).
  static GameObject* instantiatePrefab(const std::string& assetName, GameObject* parent = nullptr);
};

// Copies a live object tree; references inside it point at the copy's parts.
GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace hs
