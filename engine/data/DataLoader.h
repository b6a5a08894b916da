#pragma once
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

namespace hs {

class GameObject;
class Scene;
using Json = nlohmann::json;

// A rejected data file: which file, where in it, and what is wrong.
class DataError : public std::runtime_error {
public:
  DataError(const std::string& file, const std::string& where, const std::string& what);
  const std::string file, where, problem;
};

// Scene, prefab and level files: JSON trees of objects. Asset names are paths
// under assets/ without the ".json" ending ("scenes/GamePlay", "levels/FirstMode/Level1").
class DataLoader {
public:
  static std::string assetsDirectory();
  static void setAssetsDirectory(const std::string& dir);
  // The parsed file, cached; throws DataError.
  static const Json& readAsset(const std::string& assetName);
  static void forgetCache();
  static bool assetExists(const std::string& assetName);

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
