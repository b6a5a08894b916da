#pragma once
#include <memory>
#include <string>

namespace hs {

// Liveness marker shared with every Ref to an object; it dies with the object.
struct LifeToken {};

// Base of everything a scene holds: a name and a lifetime that references can watch.
class Object {
public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  std::string name;
  std::weak_ptr<LifeToken> lifeToken() const { return life_; }

private:
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

// A weak reference that reads as null once its object is destroyed.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = p->lifeToken();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

private:
  T* ptr_ = nullptr;
  std::weak_ptr<LifeToken> life_;
};

}  // namespace hs
