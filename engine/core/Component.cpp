/*
 * Moves a component through its lifecycle and passes routine and delayed-call requests to the
 * Engine singleton. The flags record which callbacks have already run; refreshActivation, runStart
 * and markDestroyed consult them, so refreshing twice without a change issues nothing twice.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace hs {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::typeName() const {
  static const std::string unknown = "Component";
  return type_ ? type_->name : unknown;
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  refreshActivation();
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::refreshActivation() {
  if (destroyed_ || !owner_ || !owner_->scene()) return;
  bool objectLive = owner_->activeInHierarchy();
  if (objectLive && !awoken_) {
    // Set before awake() so that a nested refresh, such as setEnabled() called inside it, cannot
    // wake the component again.
    awoken_ = true;
    Engine::get().registerComponent(this);
    awake();
    if (destroyed_) return;
  }
  // enabled_ is read after awake(), so a component that disables itself there gets no onEnable.
  bool shouldRun = objectLive && enabled_;
  if (shouldRun && !lifecycleEnabled_) {
    lifecycleEnabled_ = true;
    onEnable();
    if (!started_ && !startQueued_) {
      startQueued_ = true;
      Engine::get().queueStart(this);
    }
  } else if (!shouldRun && lifecycleEnabled_) {
    lifecycleEnabled_ = false;
    onDisable();
  }
  // Only a dead object stops routines; disabling just the component leaves them running.
  if (!objectLive) Engine::get().stopRoutines(this);
}

void Component::runStart() {
  // Cleared even when start() is skipped, so a component disabled before its start is queued again
  // when next enabled.
  startQueued_ = false;
  if (started_ || destroyed_ || !lifecycleEnabled_) return;
  started_ = true;
  start();
}

void Component::markDestroyed() {
  if (destroyed_) return;
  if (lifecycleEnabled_) {
    lifecycleEnabled_ = false;
    onDisable();
  }
  // Set after the callbacks, destroyed_ precedes the cleanup, which also drops routines and
  // invokes they added.
  if (awoken_) onDestroy();
  destroyed_ = true;
  Engine::get().stopRoutines(this);
  Engine::get().cancelInvoke(this, {});
  Engine::get().unregisterComponent(this);
}

void Component::startRoutine(Routine routine) {
  if (destroyed_ || !routine.valid()) return;
  Engine::get().startRoutine(this, std::move(routine));
}

void Component::stopAllRoutines() { Engine::get().stopRoutines(this); }

void Component::invoke(std::string_view operation, float delaySeconds) {
  Engine::get().invoke(this, std::string(operation), delaySeconds);
}

void Component::cancelInvoke(std::string_view operation) { Engine::get().cancelInvoke(this, std::string(operation)); }

bool Component::isInvoking(std::string_view operation) const {
  return Engine::get().isInvoking(this, std::string(operation));
}

}  // namespace hs
