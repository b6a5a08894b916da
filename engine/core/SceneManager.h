#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace hs {

// Loaded scenes, the active scene, objects that survive scene loads, and
// lookups across all of them. Loading by name builds assets/scenes/<Name>.json
// with the scene builder the data layer hands over at start-up.
class SceneManager {
public:
  // Builds the objects of a scene asset ("scenes/Name") into `scene`; throws
  // DataError and leaves the scene empty on failure.
  using SceneBuilder = void (*)(Scene& scene, const std::string& assetName);
  static void setSceneBuilder(SceneBuilder builder);

  // Replaces every loaded scene with `name`; inside a frame the load happens
  // at the end of it. False (and a log line) when the scene cannot be read.
  static bool loadScene(const std::string& name);
  static bool loadSceneAdditive(const std::string& name);
  static Scene* activeScene();
  static bool setActiveScene(const std::string& name);
  static Scene* sceneByName(const std::string& name);
  static std::vector<Scene*> loadedScenes();
  // An empty scene (tests and tools build into it).
  static Scene& createScene(const std::string& name);
  static void unloadAll();

  static void dontDestroyOnLoad(GameObject* object);
  static Scene& persistentScene();

  // "/Root/Child" in any loaded scene or among the survivors.
  static GameObject* findByPath(const std::string& path);
  static std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag);
  static GameObject* findWithTag(const std::string& tag);
  // Visits every object (active or not) of every scene, depth first.
  static void forEachObject(const std::function<void(GameObject&)>& visit);
  template <class T>
  static T* findObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> findObjectsOfType(bool includeInactive = false);

  // Runs a load requested during the frame.
  static void processPendingLoad();
  static bool hasPendingLoad();
  // Scene loads completed so far (each load and additive load counts one).
  static long loadCount();
  static std::string scenesDirectory();
};

template <class T>
T* SceneManager::findObjectOfType(bool includeInactive) {
  T* found = nullptr;
  forEachObject([&](GameObject& o) {
    if (found || (!includeInactive && !o.activeInHierarchy())) return;
    for (T* t : o.getComponents<T>())
      if (includeInactive || t->enabled()) {
        found = t;
        return;
      }
  });
  return found;
}

template <class T>
std::vector<T*> SceneManager::findObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  forEachObject([&](GameObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (T* t : o.getComponents<T>())
      if (includeInactive || t->enabled()) out.push_back(t);
  });
  return out;
}

}  // namespace hs
