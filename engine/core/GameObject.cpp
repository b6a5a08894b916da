/*
 * Builds the tree behind a scene: links objects and components, looks them up by path or type, and
 * passes activation and destruction down the subtree. A parent's children_ holds the owning
 * pointers, while parent_ is a plain back pointer. Only a root carries scene_, so an object in a
 * subtree finds its scene by climbing. Moving an object takes its owning pointer out of one list
 * and puts it into another. The linking calls themselves run no component callbacks;
 * refreshActivation does that.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace hs {

GameObject::GameObject(std::string objectName) : transform_(*this) { name = std::move(objectName); }

GameObject::~GameObject() = default;

// One inactive or destroyed object on the way up, this one included, is enough for false.
bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_ || o->destroyed_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActivation();
}

// Components come before children, so a parent's components react ahead of those below it.
// Components added during the pass are missing from the copy, but adoptComponent refreshes them
// itself.
void GameObject::refreshActivation() {
  if (destroyed_) return;
  Engine::get().enterBusy();
  // Copies: a component's awake may add components or children.
  std::vector<Component*> comps;
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) c->refreshActivation();
  std::vector<GameObject*> kids;
  for (auto& k : children_) kids.push_back(k.get());
  for (GameObject* k : kids) k->refreshActivation();
  Engine::get().leaveBusy();
}

Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

// Clears scene_, since only roots keep one, and leaves activation to the caller.
void GameObject::takeChild(std::unique_ptr<GameObject> child) {
  child->parent_ = this;
  child->scene_ = nullptr;
  ++relinks_;
  children_.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::releaseChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // Moved out first, so the erase drops an empty pointer and not the object.
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  ++relinks_;
  return owned;
}

// Nothing happens when the parent is unchanged, which includes a root asked to become a root.
void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // isChildOf counts the object itself, so this also stops it from becoming its own parent.
  if (newParent && newParent->isChildOf(this)) throw std::logic_error("cannot parent an object under itself");
  // The pose depends on the parent chain and must be read before the object is detached.
  glm::vec3 pos = transform_.position();
  glm::quat rot = transform_.rotation();
  glm::vec3 scale = transform_.lossyScale();
  // Read before the release, because releaseRoot clears the scene pointer.
  Scene* home = scene();
  std::unique_ptr<GameObject> self = parent_ ? parent_->releaseChild(this) : (home ? home->releaseRoot(this) : nullptr);
  if (!self) throw std::logic_error("object has no owner: " + name);
  bool wasActive = activeInHierarchy();
  if (newParent) {
    newParent->takeChild(std::move(self));
  } else {
    Scene* target = home ? home : newParent ? newParent->scene() : nullptr;
    if (!target) throw std::logic_error("object has no scene: " + name);
    target->addRoot(std::move(self));
  }
  if (worldPositionStays) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    // Local scale is world scale over parent scale: 3 under a parent of 2 gives 1.5. An axis where
    // the parent is practically 0 takes the world value, which avoids dividing by zero.
    glm::vec3 parentScale = newParent ? newParent->transform().lossyScale() : glm::vec3(1.0f);
    for (int i = 0; i < 3; ++i)
      transform_.localScale[i] = std::abs(parentScale[i]) > 1e-6f ? scale[i] / parentScale[i] : scale[i];
  }
  if (wasActive != activeInHierarchy()) refreshActivation();
}

// Empty and "." parts are skipped, so "Arm//Bucket" equals "Arm/Bucket" and an empty path gives
// this object. Among siblings of one name the first live one is followed, with no return to the
// others.
GameObject* GameObject::find(std::string_view relativePath) const {
  const GameObject* cur = this;
  while (!relativePath.empty()) {
    size_t slash = relativePath.find('/');
    std::string_view part = relativePath.substr(0, slash);
    relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name == part && !c->destroyed_) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : "/" + name; }

Component* GameObject::addComponent(const TypeInfo& type) {
  if (!type.create) throw std::logic_error("component type cannot be created: " + type.name);
  auto c = type.create();
  // Bound before adoption, because adoptComponent may wake the component at once.
  c->bind(this, &type);
  return adoptComponent(std::move(c));
}

Component* GameObject::addComponent(std::string_view typeName) {
  const TypeInfo* t = TypeRegistry::find(typeName);
  if (!t) throw std::runtime_error("unknown component type " + std::string(typeName));
  return addComponent(*t);
}

Component* GameObject::adoptComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Stored before the refresh, so lookups made while it wakes already find it.
  components_.push_back(std::move(component));
  raw->refreshActivation();
  return raw;
}

void GameObject::removeComponent(Component* component) {
  std::erase_if(components_, [&](auto& c) { return c.get() == component; });
}

// An unknown type name gives null here, whereas addComponent throws.
Component* GameObject::getComponent(std::string_view typeName) const {
  const TypeInfo* t = TypeRegistry::find(typeName);
  if (!t) return nullptr;
  for (auto& c : components_)
    if (!c->isDestroyed() && c->type() && c->type()->isA(*t)) return c.get();
  return nullptr;
}

// Marks bottom up: children, then components, then this object, which still reads as not destroyed
// while its components are told. A repeated call does nothing.
void GameObject::markDestroyed() {
  if (destroyed_) return;
  for (auto& k : children_) k->markDestroyed();
  for (auto& c : components_) c->markDestroyed();
  destroyed_ = true;
}

}  // namespace hs
