#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace hs {

class Component;
class Scene;
struct TypeInfo;

// A node of a scene: name, tag, layer, active flag, transform, components and
// children. Parents own their children; scenes own their roots.
class GameObject : public Object {
public:
  explicit GameObject(std::string objectName = "GameObject");
  ~GameObject() override;

  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  GameObject* parent() const { return parent_; }
  Scene* scene() const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Moves this object under newParent (nullptr: a root of its scene). With
  // worldPositionStays the world pose is kept, as when a load is hooked on.
  void setParent(GameObject* newParent, bool worldPositionStays = true);
  GameObject* root();
  bool isChildOf(const GameObject* ancestor) const;
  // Counts every change of any object's parent, so a cache of who is above
  // whom can tell when it is stale.
  static uint64_t relinks() { return relinks_; }

  // Finds a descendant by a relative path of names ("Arm/Bucket").
  GameObject* find(std::string_view relativePath) const;
  // "/Root/Child/..." from the scene root.
  std::string path() const;

  Component* addComponent(const TypeInfo& type);
  Component* addComponent(std::string_view typeName);
  template <class T>
  T* addComponent();

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  Component* getComponent(std::string_view typeName) const;

  bool isDestroyed() const { return destroyed_; }
  bool isPendingDestroy() const { return pendingDestroy_; }

  // Creation and teardown are driven by the scene manager and the loader.
  void attachTo(Scene* scene) { scene_ = scene; }
  Component* adoptComponent(std::unique_ptr<Component> component);
  void removeComponent(Component* component);
  void markPendingDestroy() { pendingDestroy_ = true; }
  void markDestroyed();
  void setActiveSilently(bool active) { activeSelf_ = active; }
  // Runs awake/enable/disable on the subtree to match the active flags.
  void refreshActivation();
  void takeChild(std::unique_ptr<GameObject> child);
  std::unique_ptr<GameObject> releaseChild(GameObject* child);

private:
  Transform transform_;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  static inline uint64_t relinks_ = 0;
};

// Shows or hides an object through a reference that may be empty (a level
// left it out, or the object is gone): nothing happens then.
inline void setActive(const Ref<GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace hs

#include "engine/core/GameObject.inl"
