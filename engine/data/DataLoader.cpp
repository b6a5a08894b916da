/*
 * Turns scene and prefab JSON into live objects in fixed stages: TreeBuilder makes a detached
 * tree, references are resolved, and activation comes last. Scene roots are attached before
 * resolving, while a prefab copy is attached afterwards. During static initialisation the scene
 * loader is also registered with SceneManager, so scenes can be loaded by name from there.
 */
#include "engine/data/DataLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/PrefabRef.h"
#include "engine/data/TreeBuilder.h"
#include "engine/platform/JsonDepth.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

void checkDepth(const Json& doc, const std::string& file) {
  if (jsonDeeperThan(doc, Assets::kMaxDepth))
    throw DataError(file, "", "JSON nested deeper than " + std::to_string(Assets::kMaxDepth) + " levels");
}

void activateRoots(const std::vector<GameObject*>& roots) {
  for (GameObject* r : roots) r->refreshActivation();
}

// All roots are built before the first is added, so a malformed node throws without touching the
// scene. Only a failure while resolving has attached objects to clear away.
void buildScene(Scene& scene, const Json& doc, const std::string& fileLabel) {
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
  // Activation waits until every reference has been applied, so no object is activated with its
  // links still pending.
  activateRoots(roots);
}

// Scene loading by name lives in core, which cannot see this layer: hand it the builder.
const bool builderHandedOver = (SceneManager::setSceneBuilder(&DataLoader::loadScene), true);

}  // namespace

// An asset's depth was checked when it was read.
void DataLoader::loadScene(Scene& scene, const std::string& assetName) {
  buildScene(scene, Assets::read(assetName), Assets::fileOf(assetName));
}

// An inline document has not been through the asset reader, so its depth is checked here before
// the recursive build.
void DataLoader::loadSceneJson(Scene& scene, const Json& doc, const std::string& fileLabel) {
  checkDepth(doc, fileLabel);
  buildScene(scene, doc, fileLabel);
}

GameObject* DataLoader::instantiatePrefab(const std::string& assetName, GameObject* parent) {
  const Json& doc = Assets::read(assetName);
  std::string file = Assets::fileOf(assetName);
  if (!doc.is_object() || !doc.contains("root")) throw DataError(file, "", "a prefab needs a \"root\" object");
  // The chain starts with this prefab's own name, so a prefab that contains itself is caught at
  // the first nested use.
  TreeBuilder builder(file, true, {assetName});
  auto object = builder.buildNode(doc["root"], "root");
  // The copy is attached only once complete; until then its own parts are
  // found by the paths they are going to have.
  builder.resolve(parent ? parent->scene() : SceneManager::activeScene(), object.get(), parent);
  // Taken before ownership moves to the parent or scene, because the unique_ptr is empty
  // afterwards.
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

// Only DataError becomes a log line and nullptr; other exceptions pass through to the caller.
GameObject* PrefabRef::instantiate(GameObject* parent) const {
  try {
    return DataLoader::instantiatePrefab(asset, parent);
  } catch (const DataError& e) {
    Log::error(e.what());
    return nullptr;
  }
}

}  // namespace hs
