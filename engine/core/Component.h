#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace hs {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

// A behaviour attached to an object. The engine calls, in this order:
// awake (first activation), onEnable, start (before the first frame after the
// load or copy that created it), update / lateUpdate every frame, fixedUpdate
// every physics step, the trigger and collision reports, onDisable, onDestroy.
// Inactive objects and disabled components get no calls.
class Component : public Object {
public:
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  const TypeInfo* type() const { return type_; }
  const std::string& typeName() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyed_; }
  bool hasStarted() const { return started_; }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Starts a routine now; it runs until its first wait. It stops when the
  // component is destroyed or its object is deactivated.
  void startRoutine(Routine routine);
  void stopAllRoutines();
  // Calls the registered operation `operation` on this component after
  // `delaySeconds` of game time.
  void invoke(std::string_view operation, float delaySeconds);
  void cancelInvoke(std::string_view operation = {});
  bool isInvoking(std::string_view operation) const;

  // Driven by the engine.
  void bind(GameObject* owner, const TypeInfo* type) {
    owner_ = owner;
    type_ = type;
  }
  void refreshActivation();  // awake/enable/disable to match the hierarchy
  void runStart();
  void markDestroyed();
  bool wantsCalls() const { return lifecycleEnabled_ && !destroyed_; }
  bool hasAwoken() const { return awoken_; }

private:
  friend class Engine;
  static constexpr size_t kNoSlot = static_cast<size_t>(-1);

  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  // Where the engine keeps this component, so removal needs no search.
  size_t liveSlot_ = kNoSlot;
  size_t startSlot_ = kNoSlot;
  bool hadRoutines_ = false;  // nothing to stop or cancel for components that never had any
  bool hadInvokes_ = false;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool lifecycleEnabled_ = false;  // onEnable called and onDisable not yet
  bool destroyed_ = false;
};

}  // namespace hs
