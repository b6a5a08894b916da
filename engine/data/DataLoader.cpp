#include "engine/data/DataLoader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/PrefabRef.h"
#include "engine/data/TreeBuilder.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

std::string& assetsDir() {
  static std::string dir = HS_ASSETS_DIR;
  return dir;
}

std::map<std::string, Json>& cache() {
  static std::map<std::string, Json> c;
  return c;
}

// Asset names are plain relative paths inside assets/; nothing may step out.
bool safeAssetName(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  std::filesystem::path p(name);
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

void activateRoots(const std::vector<GameObject*>& roots) {
  for (GameObject* r : roots) r->refreshActivation();
}

}  // namespace

DataError::DataError(const std::string& f, const std::string& w, const std::string& what)
    : std::runtime_error(f + ": " + (w.empty() ? "" : w + ": ") + what), file(f), where(w), problem(what) {}

std::string DataLoader::assetsDirectory() { return assetsDir(); }

void DataLoader::setAssetsDirectory(const std::string& dir) {
  assetsDir() = dir;
  forgetCache();
}

void DataLoader::forgetCache() { cache().clear(); }

bool DataLoader::assetExists(const std::string& assetName) {
  return safeAssetName(assetName) && std::filesystem::exists(assetsDir() + "/" + assetName + ".json");
}

const Json& DataLoader::readAsset(const std::string& assetName) {
  auto it = cache().find(assetName);
  if (it != cache().end()) return it->second;
  std::string file = assetsDir() + "/" + assetName + ".json";
  if (!safeAssetName(assetName)) throw DataError(assetName, "", "not an asset name");
  std::ifstream in(file);
  if (!in) throw DataError(file, "", "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  Json doc = Json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) {
    // Parse again with exceptions on, for the position of the error.
    try {
      Json again = Json::parse(text.str());
    } catch (const std::exception& e) {
      throw DataError(file, "", std::string("malformed JSON: ") + e.what());
    }
  }
  return cache().emplace(assetName, std::move(doc)).first->second;
}

void DataLoader::loadScene(Scene& scene, const std::string& assetName) {
  const Json& doc = readAsset(assetName);
  loadSceneJson(scene, doc, assetsDir() + "/" + assetName + ".json");
}

void DataLoader::loadSceneJson(Scene& scene, const Json& doc, const std::string& fileLabel) {
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw DataError(fileLabel, "", "a scene needs an \"objects\" array");
  TreeBuilder builder(fileLabel, false);
  std::vector<std::unique_ptr<GameObject>> built;
  const Json& objects = doc["objects"];
  for (size_t i = 0; i < objects.size(); ++i)
    built.push_back(builder.buildNode(objects[i], "objects[" + std::to_string(i) + "]"));
  std::vector<GameObject*> roots;
  for (auto& b : built) roots.push_back(scene.addRoot(std::move(b)));
  try {
    builder.resolve(&scene);
  } catch (...) {
    scene.clear();
    throw;
  }
  activateRoots(roots);
}

GameObject* DataLoader::instantiatePrefab(const std::string& assetName, GameObject* parent) {
  const Json& doc = readAsset(assetName);
  std::string file = assetsDir() + "/" + assetName + ".json";
  if (!doc.is_object() || !doc.contains("root")) throw DataError(file, "", "a prefab needs a \"root\" object");
  TreeBuilder builder(file, true);
  auto object = builder.buildNode(doc["root"], "root");
  // The copy is attached only once complete; until then its own parts are
  // found by the paths they are going to have.
  builder.resolve(parent ? parent->scene() : SceneManager::activeScene(), object.get(), parent);
  GameObject* raw = object.get();
  if (parent) {
    parent->takeChild(std::move(object));
  } else {
    Scene* scene = SceneManager::activeScene();
    if (!scene) throw DataError(file, "", "no scene to create the prefab in");
    scene->addRoot(std::move(object));
  }
  raw->refreshActivation();
  return raw;
}

GameObject* PrefabRef::instantiate(GameObject* parent) const {
  try {
    return DataLoader::instantiatePrefab(asset, parent);
  } catch (const DataError& e) {
    Log::error(e.what());
    return nullptr;
  }
}

}  // namespace hs
