#include "engine/data/TreeBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/DataLoader.h"

namespace hs {
namespace {

const char* const kObjectKeys[] = {"name",  "tag",   "layer",    "active",   "position", "rotation", "scale",
                                   "mesh",  "components", "children", "prefab", "overrides", "comment"};

bool isObjectKey(const std::string& key) {
  for (const char* k : kObjectKeys)
    if (key == k) return true;
  return false;
}

glm::vec3 readVec3(const Json& j) {
  if (!j.is_array() || j.size() != 3) throw std::runtime_error("expected [x, y, z]");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

}  // namespace

void TreeBuilder::fail(const std::string& where, const std::string& what) const { throw DataError(file_, where, what); }

void TreeBuilder::later(const std::string& path, std::function<void(GameObject*)> apply) {
  pending_.push_back({path, std::move(apply), where_, base_, nullptr});
}

std::unique_ptr<GameObject> TreeBuilder::buildNode(const Json& node, const std::string& where) {
  if (!node.is_object()) fail(where, "an object must be a JSON object");
  std::unique_ptr<GameObject> object;
  GameObject* savedBase = base_;
  if (node.contains("prefab")) {
    std::string asset = node["prefab"].get<std::string>();
    const Json* doc = nullptr;
    try {
      doc = &Assets::read(asset);
    } catch (const DataError& e) {
      fail(where + ".prefab", std::string("cannot use prefab: ") + e.what());
    }
    if (!doc->contains("root")) fail(where + ".prefab", "prefab " + asset + " has no \"root\"");
    TreeBuilder inner(Assets::directory() + "/" + asset + ".json", true);
    object = inner.buildNode((*doc)["root"], "root");
    // The prefab's own references stay relative to its root.
    for (auto& p : inner.pending_) pending_.push_back(std::move(p));
    base_ = object.get();
    readObjectKeys(*object, node, where, true);
  } else {
    object = std::make_unique<GameObject>();
    if (!base_ && pathsFromRoot_) base_ = object.get();
    readObjectKeys(*object, node, where, false);
  }
  base_ = savedBase;
  return object;
}

void TreeBuilder::readObjectKeys(GameObject& o, const Json& node, const std::string& where, bool fromPrefab) {
  for (auto it = node.begin(); it != node.end(); ++it)
    if (!isObjectKey(it.key())) fail(where + "." + it.key(), "unknown key");
  try {
    if (node.contains("name")) o.name = node["name"].get<std::string>();
    else if (!fromPrefab) fail(where, "an object needs a \"name\"");
    if (node.contains("tag")) o.tag = node["tag"].get<std::string>();
    if (node.contains("layer")) o.layer = node["layer"].get<int>();
    if (node.contains("active")) o.setActiveSilently(node["active"].get<bool>());
    if (node.contains("position")) o.transform().localPosition = readVec3(node["position"]);
    if (node.contains("rotation")) o.transform().setLocalEulerAngles(readVec3(node["rotation"]));
    if (node.contains("scale")) o.transform().localScale = readVec3(node["scale"]);
  } catch (const DataError&) {
    throw;
  } catch (const std::exception& e) {
    fail(where, e.what());
  }
  if (node.contains("mesh")) {
    Json mesh = node["mesh"];
    mesh["type"] = "MeshRenderer";
    addComponent(o, mesh, where + ".mesh");
  }
  if (node.contains("components")) {
    const Json& list = node["components"];
    if (!list.is_array()) fail(where + ".components", "expected an array");
    for (size_t i = 0; i < list.size(); ++i)
      addComponent(o, list[i], where + ".components[" + std::to_string(i) + "]");
  }
  if (node.contains("children")) {
    const Json& list = node["children"];
    if (!list.is_array()) fail(where + ".children", "expected an array");
    for (size_t i = 0; i < list.size(); ++i) {
      auto child = buildNode(list[i], where + ".children[" + std::to_string(i) + "]");
      o.takeChild(std::move(child));
    }
  }
  if (node.contains("overrides")) applyOverrides(o, node["overrides"], where + ".overrides");
}

void TreeBuilder::addComponent(GameObject& o, const Json& entry, const std::string& where) {
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
    fail(where, "a component needs a \"type\"");
  std::string typeName = entry["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::find(typeName);
  if (!type) fail(where + ".type", "unknown component type \"" + typeName + "\"");
  if (!type->create) fail(where + ".type", "component type \"" + typeName + "\" cannot be created");
  auto c = type->create();
  c->bind(&o, type);
  Component* raw = c.get();
  // Added without activation: the object is not in a scene yet.
  o.adoptComponent(std::move(c));
  setFields(*raw, entry, where, true);
}

void TreeBuilder::setFields(Component& c, const Json& entry, const std::string& where, bool skipType) {
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    if (skipType && key == "type") continue;
    if (key == "comment") continue;
    std::string at = where + "." + key;
    if (key == "enabled") {
      c.setEnabled(it.value().get<bool>());
      continue;
    }
    const FieldInfo* field = c.type()->field(key);
    if (!field) fail(at, "component " + c.typeName() + " has no field \"" + key + "\"");
    where_ = at;
    try {
      field->set(c, it.value(), this);
    } catch (const std::exception& e) {
      fail(at, e.what());
    }
  }
}

void TreeBuilder::applyOverrides(GameObject& root, const Json& overrides, const std::string& where) {
  if (!overrides.is_object()) fail(where, "expected an object of paths");
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    std::string at = where + "." + it.key();
    GameObject* target = root.find(it.key());
    if (!target) fail(at, "no object \"" + it.key() + "\" in the prefab");
    const Json& o = it.value();
    if (o.contains("active")) target->setActiveSilently(o["active"].get<bool>());
    if (o.contains("position")) target->transform().localPosition = readVec3(o["position"]);
    if (o.contains("rotation")) target->transform().setLocalEulerAngles(readVec3(o["rotation"]));
    if (o.contains("scale")) target->transform().localScale = readVec3(o["scale"]);
    if (o.contains("tag")) target->tag = o["tag"].get<std::string>();
    if (!o.contains("components")) continue;
    for (auto c = o["components"].begin(); c != o["components"].end(); ++c) {
      Component* comp = target->getComponent(c.key());
      if (!comp) fail(at + ".components." + c.key(), "no such component on the object");
      setFields(*comp, c.value(), at + ".components." + c.key(), false);
    }
  }
}

GameObject* TreeBuilder::lookupCreated(const std::string& path) const {
  if (!created_.root) return nullptr;
  const std::string& prefix = created_.path;
  if (path.compare(0, prefix.size(), prefix) != 0) return nullptr;
  if (path.size() == prefix.size()) return created_.root;
  if (path[prefix.size()] != '/') return nullptr;  // "/Level4x" is not under "/Level4"
  return created_.root->find(std::string_view(path).substr(prefix.size() + 1));
}

GameObject* TreeBuilder::lookup(const Pending& p) const {
  if (p.path.empty()) return nullptr;
  if (p.path.front() == '/') {
    if (GameObject* o = lookupCreated(p.path)) return o;
    if (p.scene)
      if (GameObject* o = p.scene->find(p.path)) return o;
    return SceneManager::findByPath(p.path);
  }
  if (p.base) {
    if (p.path == ".") return p.base;
    return p.base->find(p.path);
  }
  return p.scene ? p.scene->find(p.path) : nullptr;
}

void TreeBuilder::resolve(Scene* scene, GameObject* created, const GameObject* createdUnder) {
  created_ = {};
  if (created) created_ = {created, (createdUnder ? createdUnder->path() : std::string()) + "/" + created->name};
  for (auto& p : pending_) {
    p.scene = scene;
    try {
      p.apply(lookup(p));
    } catch (const std::exception& e) {
      fail(p.where, e.what());
    }
  }
  pending_.clear();
}

}  // namespace hs
