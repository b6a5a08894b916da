/*
 * Builds detached object trees from JSON and queues object references until resolve() can look
 * them up. Each node is read recursively; a prefab node is expanded by a nested builder whose
 * queued references are handed to the outer one. While a field is being set, its location, owner
 * and base object are held in members, which later() copies into the queue entry. Callers run
 * buildNode() for all nodes first and resolve() once afterwards. Bad input ends in a DataError
 * that carries the file and the JSON location.
 */
#include "engine/data/TreeBuilder.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/DataLoader.h"

namespace hs {
namespace {

// Any other key is an error, so a misspelt one is reported rather than ignored. "comment" is
// accepted and has no effect.
const char* const kObjectKeys[] = {"name", "tag",        "layer",    "active", "position",  "rotation", "scale",
                                   "mesh", "components", "children", "prefab", "overrides", "comment"};

bool isObjectKey(const std::string& key) {
  for (const char* k : kObjectKeys)
    if (key == k) return true;
  return false;
}

glm::vec3 readVec3(const Json& j) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    throw std::runtime_error("expected [x, y, z]");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

const Json& expectString(const Json& j) {
  if (!j.is_string()) throw std::runtime_error("expected a string");
  return j;
}

bool readBool(const Json& j) {
  if (!j.is_boolean()) throw std::runtime_error("expected true or false");
  return j.get<bool>();
}

int readInt(const Json& j) {
  // Compared as long long before narrowing, so 3000000000 is refused instead of wrapping. A number
  // written as 1.0 is refused too, since it is not stored as an integer.
  if (!j.is_number_integer() || j.get<long long>() < INT_MIN || j.get<long long>() > INT_MAX)
    throw std::runtime_error("expected an integer");
  return j.get<int>();
}

// For a chain A, B and a last name A this gives "A -> B -> A".
std::string chainText(const std::vector<std::string>& chain, const std::string& last) {
  std::string text;
  for (const auto& c : chain) text += c + " -> ";
  return text + last;
}

}  // namespace

void TreeBuilder::fail(const std::string& where, const std::string& what) const { throw DataError(file_, where, what); }

// Called from a field's setter during setField(), whose context it stores. The scene stays null
// until resolve() fills it in.
void TreeBuilder::later(const std::string& path, std::function<void(GameObject*)> apply) {
  pending_.push_back({path, std::move(apply), where_, base_, nullptr, owner_, ownerField_});
}

std::unique_ptr<GameObject> TreeBuilder::buildNode(const Json& node, const std::string& where) {
  if (!node.is_object()) fail(where, "an object must be a JSON object");
  if (depth_ >= kMaxDepth) fail(where, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
  ++depth_;
  std::unique_ptr<GameObject> object;
  // Restored at the end, so a prefab's base applies to its own subtree and not to the siblings
  // that follow.
  GameObject* savedBase = base_;
  if (node.contains("prefab")) {
    object = buildPrefabNode(node, where);
    // The outer file's keys on a prefab node, overrides included, resolve relative paths from the
    // prefab's root, just like the references written inside the prefab.
    base_ = object.get();
    readObjectKeys(*object, node, where, true);
  } else {
    object = std::make_unique<GameObject>();
    // Only the outermost node of a prefab file becomes the base; its descendants find base_
    // already set. In a scene file it stays null, which makes lookup() search the scene.
    if (!base_ && pathsFromRoot_) base_ = object.get();
    readObjectKeys(*object, node, where, false);
  }
  base_ = savedBase;
  --depth_;
  return object;
}

// The inner builder's references join the outer queue, so they are resolved with the finished tree
// and a later override of the same field can still drop them.
std::unique_ptr<GameObject> TreeBuilder::buildPrefabNode(const Json& node, const std::string& where) {
  const std::string at = where + ".prefab";
  if (!node["prefab"].is_string()) fail(at, "expected the asset name of a prefab");
  std::string asset = node["prefab"].get<std::string>();
  if (std::find(prefabChain_.begin(), prefabChain_.end(), asset) != prefabChain_.end())
    fail(at, "prefab cycle: " + chainText(prefabChain_, asset));
  const Json* doc = nullptr;
  try {
    doc = &Assets::read(asset);
  } catch (const DataError& e) {
    fail(at, std::string("cannot use prefab: ") + e.what());
  }
  if (!doc->is_object() || !doc->contains("root")) fail(at, "prefab " + asset + " has no \"root\"");
  // The chain is copied, not extended in place: one prefab may be used several times side by side,
  // and only nesting inside itself counts as a cycle.
  std::vector<std::string> chain = prefabChain_;
  chain.push_back(asset);
  // The prefab's root takes the place of this node, which is already counted. For a scene root
  // depth_ is 1 here, so the inner builder starts at 0 and its root counts as 1 again.
  TreeBuilder inner(Assets::fileOf(asset), true, std::move(chain), depth_ - 1);
  auto object = inner.buildNode((*doc)["root"], "root");
  // The prefab's own references stay relative to its root.
  for (auto& p : inner.pending_) pending_.push_back(std::move(p));
  return object;
}

// The order matters: overrides come last because they find their targets by path among the
// children, including those this node has just added.
void TreeBuilder::readObjectKeys(GameObject& o, const Json& node, const std::string& where, bool fromPrefab) {
  for (auto it = node.begin(); it != node.end(); ++it)
    if (!isObjectKey(it.key())) fail(where + "." + it.key(), "unknown key");
  readPlainKeys(o, node, where, fromPrefab);
  if (node.contains("mesh")) {
    if (!node["mesh"].is_object()) fail(where + ".mesh", "expected an object");
    // "mesh" is shorthand for a MeshRenderer component. The document is const, so the type is
    // added to a copy.
    Json mesh = node["mesh"];
    mesh["type"] = "MeshRenderer";
    addComponent(o, mesh, where + ".mesh");
  }
  if (node.contains("components")) {
    const Json& list = node["components"];
    if (!list.is_array()) fail(where + ".components", "expected an array");
    for (size_t i = 0; i < list.size(); ++i) addComponent(o, list[i], where + ".components[" + std::to_string(i) + "]");
  }
  if (node.contains("children")) readChildren(o, node["children"], where + ".children");
  if (node.contains("overrides")) applyOverrides(o, node["overrides"], where + ".overrides");
}

void TreeBuilder::readPlainKeys(GameObject& o, const Json& node, const std::string& where, bool fromPrefab) {
  if (!node.contains("name") && !fromPrefab) fail(where, "an object needs a \"name\"");
  // Each contains() call also assigns key, so the handler below can name the one that failed: a
  // bad layer in the first root is reported at "objects[0].layer".
  std::string key;
  try {
    if (node.contains(key = "name")) o.name = expectString(node[key]).get<std::string>();
    if (node.contains(key = "tag")) o.tag = expectString(node[key]).get<std::string>();
    if (node.contains(key = "layer")) o.layer = readInt(node[key]);
    if (node.contains(key = "active")) o.setActiveSilently(readBool(node[key]));
    if (node.contains(key = "position")) o.transform().localPosition = readVec3(node[key]);
    if (node.contains(key = "rotation")) o.transform().setLocalEulerAngles(readVec3(node[key]));
    if (node.contains(key = "scale")) o.transform().localScale = readVec3(node[key]);
  } catch (const std::exception& e) {
    fail(where + "." + key, e.what());
  }
}

void TreeBuilder::readChildren(GameObject& o, const Json& list, const std::string& where) {
  if (!list.is_array()) fail(where, "expected an array");
  for (size_t i = 0; i < list.size(); ++i) o.takeChild(buildNode(list[i], where + "[" + std::to_string(i) + "]"));
}

void TreeBuilder::addComponent(GameObject& o, const Json& entry, const std::string& where) {
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
    fail(where, "a component needs a \"type\"");
  std::string typeName = entry["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::find(typeName);
  if (!type) fail(where + ".type", "unknown component type \"" + typeName + "\"");
  if (!type->create) fail(where + ".type", "component type \"" + typeName + "\" cannot be created");
  auto c = type->create();
  // Binding must precede setFields(), which looks the fields up through the component's type.
  c->bind(&o, type);
  Component* raw = c.get();
  // Added without activation: the object is not in a scene yet.
  o.adoptComponent(std::move(c));
  setFields(*raw, entry, where, true);
}

// Fields are set in sorted key order, not in file order, because the JSON library keeps object
// keys sorted. With skipType, "type" names the component class; in overrides it is looked up as an
// ordinary field.
void TreeBuilder::setFields(Component& c, const Json& entry, const std::string& where, bool skipType) {
  if (!entry.is_object()) fail(where, "expected an object of fields");
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    if ((skipType && key == "type") || key == "comment") continue;
    setField(c, key, it.value(), where + "." + key);
  }
}

void TreeBuilder::setField(Component& c, const std::string& key, const Json& value, const std::string& at) {
  // Handled ahead of the registered fields, so a field of that name cannot be set from data.
  if (key == "enabled") {
    if (!value.is_boolean()) fail(at, "expected true or false");
    c.setEnabled(value.get<bool>());
    return;
  }
  const FieldInfo* field = c.type()->field(key);
  if (!field) fail(at, "component " + c.typeName() + " has no field \"" + key + "\"");
  // Must come before set(), which may queue new references under the same owner and field;
  // dropping entries afterwards would discard those as well.
  forgetPending(c, key);
  where_ = at;
  owner_ = &c;
  ownerField_ = key;
  try {
    field->set(c, value, this);
  } catch (const std::exception& e) {
    owner_ = nullptr;
    fail(at, e.what());
  }
  owner_ = nullptr;
}

// If a prefab points a field at "A" and an override points it at "B", only the entry for "B" is
// left to apply.
void TreeBuilder::forgetPending(const Component& owner, const std::string& field) {
  std::erase_if(pending_, [&](const Pending& p) { return p.owner == &owner && p.field == field; });
}

void TreeBuilder::applyOverrides(GameObject& root, const Json& overrides, const std::string& where) {
  if (!overrides.is_object()) fail(where, "expected an object of paths");
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    std::string at = where + "." + it.key();
    GameObject* target = root.find(it.key());
    if (!target) fail(at, "no object \"" + it.key() + "\" in the prefab");
    applyOverride(*target, it.value(), at);
  }
}

void TreeBuilder::applyOverride(GameObject& target, const Json& o, const std::string& at) {
  if (!o.is_object()) fail(at, "expected an object of changes");
  std::string key;
  try {
    if (o.contains(key = "active")) target.setActiveSilently(readBool(o[key]));
    if (o.contains(key = "position")) target.transform().localPosition = readVec3(o[key]);
    if (o.contains(key = "rotation")) target.transform().setLocalEulerAngles(readVec3(o[key]));
    if (o.contains(key = "scale")) target.transform().localScale = readVec3(o[key]);
    if (o.contains(key = "tag")) target.tag = expectString(o[key]).get<std::string>();
  } catch (const std::exception& e) {
    fail(at + "." + key, e.what());
  }
  if (!o.contains("components")) return;
  const Json& components = o["components"];
  if (!components.is_object()) fail(at + ".components", "expected an object of component types");
  for (auto c = components.begin(); c != components.end(); ++c) {
    // The key is the component's type name, so an override changes an existing component and
    // cannot add one.
    Component* comp = target.getComponent(c.key());
    if (!comp) fail(at + ".components." + c.key(), "no such component on the object");
    setFields(*comp, c.value(), at + ".components." + c.key(), false);
  }
}

// With the new root due at "/UI/Level4", that path gives the root itself and "/UI/Level4/Door"
// searches below it for "Door".
GameObject* TreeBuilder::lookupCreated(const std::string& path) const {
  if (!created_.root) return nullptr;
  const std::string& prefix = created_.path;
  if (path.compare(0, prefix.size(), prefix) != 0) return nullptr;
  if (path.size() == prefix.size()) return created_.root;
  if (path[prefix.size()] != '/') return nullptr;  // "/Level4x" is not under "/Level4"
  return created_.root->find(std::string_view(path).substr(prefix.size() + 1));
}

// An empty path means no object. A relative path with a base is searched only below that base,
// with no fallback to the scene, and "." is the base itself.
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
  // A root named "Level4" gets "/UI/Level4" when created under "/UI", and "/Level4" when it has no
  // parent.
  if (created) created_ = {created, (createdUnder ? createdUnder->path() : std::string()) + "/" + created->name};
  // An apply callback must not call later(), which would grow the vector being walked. It receives
  // nullptr when nothing was found, and if it throws, the error is reported at the place where the
  // reference was written.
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
