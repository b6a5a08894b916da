#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace hs {

class GameObject;
class Scene;

// Turns the JSON description of objects into a detached object tree, then
// resolves the references between them once everything exists.
class TreeBuilder : public RefResolver {
public:
  // Objects nested deeper than this (counting the insides of prefabs) are refused.
  static constexpr int kMaxDepth = 64;

  // In a scene file relative paths start at the scene; in a prefab at its root.
  // `prefabChain` names the prefabs being expanded around this file, outermost first.
  TreeBuilder(std::string file, bool pathsFromRoot, std::vector<std::string> prefabChain = {}, int depth = 0)
      : file_(std::move(file)), pathsFromRoot_(pathsFromRoot), prefabChain_(std::move(prefabChain)), depth_(depth) {}

  std::unique_ptr<GameObject> buildNode(const Json& node, const std::string& where);
  // Relative paths resolve from the prefab root or the scene; absolute ones
  // ("/A/B") first among the objects being created, then in `scene`, then in
  // every loaded scene. `created` is a tree not attached yet, which is to sit
  // under `createdUnder` (nullptr: as a scene root): a level and the prefabs
  // inside it refer to its parts by the paths they will have.
  void resolve(Scene* scene, GameObject* created = nullptr, const GameObject* createdUnder = nullptr);

  void later(const std::string& path, std::function<void(GameObject*)> apply) override;

private:
  struct Pending {
    std::string path;
    std::function<void(GameObject*)> apply;
    std::string where;
    GameObject* base;
    Scene* scene;
    // The field the reference is written into: setting that field again
    // drops it, as its storage may have moved.
    const Component* owner;
    std::string field;
  };
  struct Created {
    GameObject* root = nullptr;
    std::string path;  // the root's path once attached
  };
  [[noreturn]] void fail(const std::string& where, const std::string& what) const;
  std::unique_ptr<GameObject> buildPrefabNode(const Json& node, const std::string& where);
  void readObjectKeys(GameObject& object, const Json& node, const std::string& where, bool fromPrefab);
  void readPlainKeys(GameObject& object, const Json& node, const std::string& where, bool fromPrefab);
  void readChildren(GameObject& object, const Json& list, const std::string& where);
  void addComponent(GameObject& object, const Json& entry, const std::string& where);
  void setFields(Component& component, const Json& entry, const std::string& where, bool skipType);
  void setField(Component& component, const std::string& key, const Json& value, const std::string& at);
  void forgetPending(const Component& owner, const std::string& field);
  void applyOverrides(GameObject& root, const Json& overrides, const std::string& where);
  void applyOverride(GameObject& target, const Json& entry, const std::string& at);
  GameObject* lookup(const Pending& p) const;
  GameObject* lookupCreated(const std::string& path) const;

  std::string file_;
  std::string where_;
  bool pathsFromRoot_;
  GameObject* base_ = nullptr;
  const Component* owner_ = nullptr;
  std::string ownerField_;
  std::vector<std::string> prefabChain_;
  int depth_;
  std::vector<Pending> pending_;
  Created created_;
};

}  // namespace hs
