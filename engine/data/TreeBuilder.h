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
  // In a scene file relative paths start at the scene; in a prefab at its root.
  TreeBuilder(std::string file, bool pathsFromRoot) : file_(std::move(file)), pathsFromRoot_(pathsFromRoot) {}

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
  };
  struct Created {
    GameObject* root = nullptr;
    std::string path;  // the root's path once attached
  };
  [[noreturn]] void fail(const std::string& where, const std::string& what) const;
  void readObjectKeys(GameObject& object, const Json& node, const std::string& where, bool fromPrefab);
  void addComponent(GameObject& object, const Json& entry, const std::string& where);
  void setFields(Component& component, const Json& entry, const std::string& where, bool skipType);
  void applyOverrides(GameObject& root, const Json& overrides, const std::string& where);
  GameObject* lookup(const Pending& p) const;
  GameObject* lookupCreated(const std::string& path) const;

  std::string file_;
  std::string where_;
  bool pathsFromRoot_;
  GameObject* base_ = nullptr;
  std::vector<Pending> pending_;
  Created created_;
};

}  // namespace hs
