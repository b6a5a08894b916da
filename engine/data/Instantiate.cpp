/*
 * Duplicates a live object tree in two passes. The first creates every object and component and
 * records each original with its copy; the second copies field values, using that record to
 * redirect references inside the tree. The result is then attached and activated.
 */
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataLoader.h"

namespace hs {
namespace {

std::unique_ptr<GameObject> copyTree(const GameObject& src, CloneMap& map,
                                     std::vector<std::pair<const Component*, Component*>>& pairs) {
  auto dst = std::make_unique<GameObject>(src.name);
  dst->tag = src.tag;
  dst->layer = src.layer;
  dst->setActiveSilently(src.activeSelf());
  dst->transform().localPosition = src.transform().localPosition;
  dst->transform().localRotation = src.transform().localRotation;
  dst->transform().localScale = src.transform().localScale;
  map.add(&src, dst.get());
  for (const auto& c : src.components()) {
    // Destroyed components are left out, as are those whose type is unregistered or has no
    // factory.
    if (c->isDestroyed() || !c->type() || !c->type()->create) continue;
    auto copy = c->type()->create();
    copy->bind(dst.get(), c->type());
    copy->setEnabled(c->enabled());
    map.add(c.get(), copy.get());
    pairs.emplace_back(c.get(), copy.get());
    dst->adoptComponent(std::move(copy));
  }
  for (const auto& child : src.children())
    if (!child->isDestroyed()) dst->takeChild(copyTree(*child, map, pairs));
  return dst;
}

}  // namespace

GameObject* instantiate(const GameObject& original, GameObject* parent) {
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  auto copy = copyTree(original, map, pairs);
  // Runs only after the whole tree exists, since a field may refer to an object that is copied
  // later than its owner. Inherited fields are copied through the base chain.
  for (auto& [src, dst] : pairs)
    for (const TypeInfo* t = src->type(); t; t = t->base())
      for (const FieldInfo& f : t->fields) f.copy(*src, *dst, map);
  // Without a parent the copy keeps the original's world pose; under a parent
  // it keeps the original's local pose.
  glm::vec3 pos = original.transform().position();
  glm::quat rot = original.transform().rotation();
  GameObject* raw = copy.get();
  if (parent) {
    parent->takeChild(std::move(copy));
  } else {
    Scene* scene = SceneManager::activeScene() ? SceneManager::activeScene() : original.scene();
    if (!scene) throw std::logic_error("no scene to instantiate into");
    scene->addRoot(std::move(copy));
    // A root's local pose is its world pose, so the values read from the original can be stored
    // directly. Scale stays the original's local scale.
    raw->transform().localPosition = pos;
    raw->transform().localRotation = rot;
  }
  raw->refreshActivation();
  return raw;
}

}  // namespace hs
