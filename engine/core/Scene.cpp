/*
 * Owns a scene's root objects, hands them over when they move, and resolves paths from them.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace hs {

Scene::~Scene() { clear(); }

GameObject* Scene::addRoot(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  raw->attachTo(this);
  roots_.push_back(std::move(object));
  return raw;
}

std::unique_ptr<GameObject> Scene::releaseRoot(GameObject* object) {
  // From the back: an unload takes the roots last first.
  auto rit = std::find_if(roots_.rbegin(), roots_.rend(), [&](auto& r) { return r.get() == object; });
  if (rit == roots_.rend()) return nullptr;
  // A reverse iterator's base lies one past its element: for the last of three roots, rit.base()
  // is the end and this gives index 2.
  auto it = std::next(rit).base();
  auto owned = std::move(*it);
  roots_.erase(it);
  owned->attachTo(nullptr);
  return owned;
}

// Leading slashes are optional. If the rest of the path fails under one root, later roots of that
// name are tried.
GameObject* Scene::find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name != first || r->isDestroyed()) continue;
    if (slash == std::string_view::npos) return r.get();
    if (GameObject* hit = r->find(path.substr(slash + 1))) return hit;
  }
  return nullptr;
}

void Scene::clear() {
  while (!roots_.empty()) Engine::get().destroyNow(roots_.back().get());
}

}  // namespace hs
