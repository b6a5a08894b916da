/*
 * Keeps the loaded scenes in one shared state and runs loads, unloads and searches over them. A
 * load requested inside a frame is only noted, and processPendingLoad carries it out later;
 * outside a frame it runs at once. Surviving objects live in a separate scene outside the normal
 * list, which is why a replacing load passes them by. Searches cover the normal scenes in load
 * order and then the survivors.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

struct State {
  std::vector<std::unique_ptr<Scene>> scenes;
  // Points into scenes without owning.
  Scene* active = nullptr;
  // Created on first use.
  std::unique_ptr<Scene> persistent;
  std::string pendingLoad;
  bool pending = false;
  long loads = 0;
  SceneManager::SceneBuilder builder = nullptr;
};

State& state() {
  static State s;
  return s;
}

// The index is checked against the current size each time, so children appended by the visitor are
// visited too. A destroyed object hides its whole subtree.
void visit(GameObject& o, const std::function<void(GameObject&)>& fn) {
  if (o.isDestroyed()) return;
  fn(o);
  // Index loop: a visitor may add children.
  for (size_t i = 0; i < o.children().size(); ++i) visit(*o.children()[i], fn);
}

std::vector<Scene*> allScenes() {
  std::vector<Scene*> out;
  for (auto& s : state().scenes) out.push_back(s.get());
  if (state().persistent) out.push_back(state().persistent.get());
  return out;
}

// Both checks come before any unloading, so a missing asset or builder leaves the current scenes
// as they were.
bool loadNow(const std::string& name, bool additive) {
  auto& s = state();
  if (!Assets::exists("scenes/" + name)) {
    Log::error("Scene '" + name + "' couldn't be loaded: no such scene");
    return false;
  }
  if (!s.builder) {
    Log::error("Scene '" + name + "' couldn't be loaded: no scene builder");
    return false;
  }
  if (!additive) {
    // Unload oldest first, as the engine tears the old scenes down together.
    while (!s.scenes.empty()) {
      // Taken out of the list before it is cleared, so lookups made during teardown no longer
      // reach this scene.
      auto old = std::move(s.scenes.front());
      s.scenes.erase(s.scenes.begin());
      s.active = nullptr;
      old->clear();
    }
    Engine::get().flushDestroyed();
  }
  s.scenes.push_back(std::make_unique<Scene>(name));
  Scene* scene = s.scenes.back().get();
  // Set before the builder runs, so code it triggers already sees an active scene. An additive
  // load keeps the one already active.
  if (!s.active) s.active = scene;
  try {
    s.builder(*scene, "scenes/" + name);
  } catch (const DataError& e) {
    Log::error(e.what());
    return false;
  }
  Log::info("Scene loaded: " + name);
  ++s.loads;
  return true;
}

}  // namespace

void SceneManager::setSceneBuilder(SceneBuilder builder) { state().builder = builder; }

bool SceneManager::loadScene(const std::string& name) {
  auto& s = state();
  if (Engine::get().inFrame()) {
    // Checked now, so the caller learns of a missing scene at once and not at the deferred load.
    // True here means accepted, not loaded.
    if (!Assets::exists("scenes/" + name)) {
      Log::error("Scene '" + name + "' couldn't be loaded: no such scene");
      return false;
    }
    // There is one slot: a second request in the same frame replaces the first.
    s.pendingLoad = name;
    s.pending = true;
    return true;
  }
  return loadNow(name, false);
}

bool SceneManager::loadSceneAdditive(const std::string& name) { return loadNow(name, true); }

void SceneManager::processPendingLoad() {
  auto& s = state();
  if (!s.pending) return;
  s.pending = false;
  loadNow(s.pendingLoad, false);
}

bool SceneManager::hasPendingLoad() { return state().pending; }
long SceneManager::loadCount() { return state().loads; }

Scene* SceneManager::activeScene() { return state().active; }

// Only scenes in the normal list qualify, so the persistent scene cannot be made active by name.
bool SceneManager::setActiveScene(const std::string& name) {
  Scene* scene = sceneByName(name);
  if (!scene) return false;
  state().active = scene;
  return true;
}

Scene* SceneManager::sceneByName(const std::string& name) {
  for (auto& s : state().scenes)
    if (s->name == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : state().scenes) out.push_back(s.get());
  return out;
}

Scene& SceneManager::createScene(const std::string& name) {
  auto& s = state();
  s.scenes.push_back(std::make_unique<Scene>(name));
  if (!s.active) s.active = s.scenes.back().get();
  return *s.scenes.back();
}

void SceneManager::unloadAll() {
  auto& s = state();
  s.pending = false;
  while (!s.scenes.empty()) {
    auto old = std::move(s.scenes.back());
    s.scenes.pop_back();
    old->clear();
  }
  s.active = nullptr;
  // The survivors are destroyed too, but their scene object stays for reuse.
  if (s.persistent) s.persistent->clear();
  Engine::get().flushDestroyed();
}

Scene& SceneManager::persistentScene() {
  auto& s = state();
  if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  return *s.persistent;
}

// Moves the whole tree, not just the given object: passing "/Rig/Arm" keeps "/Rig" and everything
// under it. A tree without a scene, or one already kept, is left alone.
void SceneManager::dontDestroyOnLoad(GameObject* object) {
  GameObject* root = object->root();
  Scene* home = root->scene();
  Scene& keep = persistentScene();
  if (!home || home == &keep) return;
  keep.addRoot(home->releaseRoot(root));
}

GameObject* SceneManager::findByPath(const std::string& path) {
  for (Scene* s : allScenes())
    if (GameObject* o = s->find(path)) return o;
  return nullptr;
}

void SceneManager::forEachObject(const std::function<void(GameObject&)>& fn) {
  // Roots are indexed as well, so one appended to this scene by the visitor is still reached.
  for (Scene* s : allScenes())
    for (size_t i = 0; i < s->roots().size(); ++i) visit(*s->roots()[i], fn);
}

std::vector<GameObject*> SceneManager::findGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  forEachObject([&](GameObject& o) {
    if (o.tag == tag && o.activeInHierarchy()) out.push_back(&o);
  });
  return out;
}

// The first match in visiting order wins; inactive objects don't count.
GameObject* SceneManager::findWithTag(const std::string& tag) {
  auto all = findGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::string SceneManager::scenesDirectory() { return Assets::directory() + "/scenes"; }

GameObject* findObjectByPath(const std::string& path) { return SceneManager::findByPath(path); }

// An object at "/Root/Arm" becomes {"$ref": "/Root/Arm"}, and a null pointer becomes JSON null.
Json describeRef(const GameObject* object) {
  if (!object) return nullptr;
  return Json{{"$ref", object->path()}};
}

}  // namespace hs
