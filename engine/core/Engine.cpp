/*
 * Runs the frame loop and owns the queues behind it. tick() advances the clock, then runs hooks,
 * starts, fixed steps, updates, delayed calls and routines in a fixed order. Callbacks may add or
 * remove work at any point, so removals leave null slots or flags, and compact() sweeps them once
 * the frame is over. Destruction requested during a frame or a busy section is likewise queued,
 * and flushDestroyed() carries it out.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {
// Bounds the physics work of one frame, so that a slow frame cannot cause ever more steps in the
// next.
constexpr int kMaxFixedStepsPerFrame = 8;
}

Engine& Engine::get() {
  static Engine engine;
  return engine;
}

int Engine::addHook(Phase phase, std::function<void()> hook) {
  int id = nextHookId_++;
  hooks_.push_back({id, phase, std::move(hook)});
  return id;
}

void Engine::removeHook(int id) {
  std::erase_if(hooks_, [&](const HookEntry& h) { return h.id == id; });
}

void Engine::runHooks(Phase phase) {
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].phase == phase) {
      auto fn = hooks_[i].fn;  // a hook may remove itself
      fn();
    }
}

void Engine::registerComponent(Component* c) {
  c->liveSlot_ = live_.size();
  live_.push_back(c);
}

void Engine::unregisterComponent(Component* c) {
  // The slot is nulled, not erased, so indexes stay valid for a loop in progress. Comparing the
  // stored pointer guards against clearing a slot that belongs to another component.
  if (c->liveSlot_ < live_.size() && live_[c->liveSlot_] == c) {
    live_[c->liveSlot_] = nullptr;
    ++liveHoles_;
  }
  c->liveSlot_ = Component::kNoSlot;
  if (c->startSlot_ < pendingStart_.size() && pendingStart_[c->startSlot_] == c) pendingStart_[c->startSlot_] = nullptr;
  c->startSlot_ = Component::kNoSlot;
}

void Engine::queueStart(Component* c) {
  c->startSlot_ = pendingStart_.size();
  pendingStart_.push_back(c);
}

void Engine::runPendingStarts() {
  // Starts may queue more starts: they run in the same pass, after those queued before them.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    // Emptied before the call, so if start() destroys its own component, unregisterComponent finds
    // no slot to clear here.
    pendingStart_[i] = nullptr;
    c->startSlot_ = Component::kNoSlot;
    c->runStart();
  }
  pendingStart_.clear();
}

void Engine::eachLive(void (Component::*call)()) {
  // The count is fixed up front: components registered during the pass wait for the next one.
  // Indexing is needed because registration may reallocate live_.
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->wantsCalls() && c->hasStarted()) (c->*call)();
  }
}

void Engine::fixedSteps() {
  fixedAccumulator_ += Time::deltaTime();
  int steps = 0;
  // The small tolerance lets a step run when rounding leaves the sum just short. With a step of
  // 0.02 and a frame of 0.05, two steps run and 0.01 carries over.
  while (fixedAccumulator_ >= Time::fixedDeltaTime - 1e-6 && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    ++steps;
    Time::setInFixedStep(true);
    eachLive(&Component::fixedUpdate);
    runHooks(Phase::FixedStep);
    Time::setInFixedStep(false);
  }
  // At the cap the remaining time is dropped: at a step of 0.02, a frame of 0.5 is worth 25 steps,
  // but 8 run and the rest is not caught up.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;
}

void Engine::tick(float realSeconds) {
  inFrame_ = true;
  Time::beginFrame(realSeconds);
  Input::beginFrame();
  runHooks(Phase::BeforeUpdate);
  runPendingStarts();
  fixedSteps();
  // A second pass for components enabled during the fixed steps, since eachLive skips those that
  // have not started and they would miss this update.
  runPendingStarts();
  eachLive(&Component::update);
  runInvokes();
  resumeRoutines(RoutineWait::Kind::NextFrame);
  runHooks(Phase::AfterUpdate);
  eachLive(&Component::lateUpdate);
  resumeRoutines(RoutineWait::Kind::EndOfFrame);
  runHooks(Phase::EndOfFrame);
  flushDestroyed();
  inFrame_ = false;
  // Runs after inFrame_ is cleared, so a load never replaces the scene under the passes above.
  // compact() follows, when no pass is holding indexes into the lists.
  SceneManager::processPendingLoad();
  compact();
  Log::flush();
}

void Engine::startRoutine(Component* owner, Routine routine) {
  owner->hadRoutines_ = true;
  // Entries live on the heap because the routine may start others as it runs; routines_ can then
  // reallocate while raw stays valid.
  auto entry = std::make_unique<RoutineEntry>(RoutineEntry{owner, std::move(routine)});
  RoutineEntry* raw = entry.get();
  routines_.push_back(std::move(entry));
  // A routine runs at once up to its first wait.
  raw->running = true;
  raw->routine.handle().resume();
  raw->running = false;
  if (raw->killed || raw->routine.done()) raw->routine = Routine();
}

void Engine::stopRoutines(Component* owner) {
  if (!owner->hadRoutines_) return;
  for (auto& r : routines_)
    if (r->owner == owner && !r->killed) {
      r->killed = true;
      // A coroutine must not be destroyed while it is executing. One that stops itself is only
      // marked here, and the code that resumed it releases it afterwards.
      if (!r->running) r->routine = Routine();
    }
}

void Engine::resumeRoutines(RoutineWait::Kind phase) {
  // Routines started during this pass have already run to their first wait, so they are left for a
  // later pass.
  size_t n = routines_.size();
  double now = Time::time(), real = Time::realtimeSinceStartup();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* r = routines_[i].get();
    if (r->killed || !r->routine.valid() || r->routine.done()) continue;
    r->running = true;
    r->routine.resumeIfDue(phase, now, real);
    r->running = false;
    if (r->killed || r->routine.done()) r->routine = Routine();
  }
}

void Engine::invoke(Component* owner, std::string operation, double delaySeconds) {
  owner->hadInvokes_ = true;
  invokes_.push_back({owner, std::move(operation), Time::time() + delaySeconds});
}

void Engine::cancelInvoke(Component* owner, const std::string& operation) {
  if (!owner->hadInvokes_) return;
  for (auto& inv : invokes_)
    if (inv.owner == owner && (operation.empty() || inv.operation == operation)) inv.cancelled = true;
}

bool Engine::isInvoking(const Component* owner, const std::string& operation) const {
  for (const auto& inv : invokes_)
    if (inv.owner == owner && !inv.cancelled && (operation.empty() || inv.operation == operation)) return true;
  return false;
}

void Engine::runInvokes() {
  double now = Time::time();
  // Earliest first; calls scheduled now wait for a later frame.
  std::vector<InvokeEntry> due;
  for (auto& inv : invokes_)
    if (!inv.cancelled && inv.at <= now + 1e-9) {
      due.push_back(inv);
      // Due entries are copied out and marked spent before anything is called. The called
      // operation can thus schedule itself again and grow invokes_ without disturbing this pass.
      inv.cancelled = true;
    }
  // Stable, so calls due at the same moment keep the order in which they were scheduled.
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.at < b.at; });
  for (auto& inv : due) {
    if (inv.owner->isDestroyed()) continue;
    if (!TypeRegistry::call(*inv.owner, inv.operation, nullptr))
      Log::error("Trying to Invoke method: " + inv.owner->typeName() + "." + inv.operation + " couldn't be called.");
  }
}

void Engine::destroy(GameObject* object, float delaySeconds) {
  if (!object || object->isDestroyed()) return;
  if (delaySeconds > 0.0f) {
    // The life token shows later whether the object still exists, since the raw pointer alone
    // cannot tell.
    delayedDestroys_.push_back({object, object->lifeToken(), Time::time() + delaySeconds});
    return;
  }
  if (object->isPendingDestroy()) return;
  object->markPendingDestroy();
  pendingDestroy_.push_back(object);
  // Outside a frame and any busy section nothing else would flush soon, so the teardown happens at
  // once.
  if (!inFrame_ && busy_ == 0) flushDestroyed();
}

void Engine::destroy(Component* component) {
  if (!component || component->isDestroyed()) return;
  pendingComponentDestroy_.push_back(component);
  if (!inFrame_ && busy_ == 0) flushDestroyed();
}

void Engine::leaveBusy() {
  if (--busy_ == 0 && !inFrame_) flushDestroyed();
}

void Engine::destroyComponentNow(Component* c) {
  GameObject* owner = c->gameObject();
  c->markDestroyed();
  owner->removeComponent(c);
}

void Engine::destroyNow(GameObject* object) {
  if (!object) return;
  // Marked while still attached to its parent or scene; releasing it comes last because that ends
  // its life.
  object->markDestroyed();
  if (GameObject* parent = object->parent()) {
    parent->releaseChild(object);  // the returned owner deletes it
  } else if (Scene* scene = object->scene()) {
    scene->releaseRoot(object);
  }
}

void Engine::flushDestroyed() {
  double now = Time::time();
  for (auto& d : delayedDestroys_)
    if (!d.life.expired() && d.at <= now + 1e-9 && !d.object->isPendingDestroy()) {
      d.object->markPendingDestroy();
      pendingDestroy_.push_back(d.object);
      // Dropping the token makes the sweep below remove entries just queued along with those whose
      // object died earlier.
      d.life.reset();
    }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.life.expired(); });
  // Repeats until both queues are empty, because teardown callbacks may request more destruction.
  // Components go first, while the objects that own them still exist.
  while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) {
    std::vector<Component*> comps;
    comps.swap(pendingComponentDestroy_);
    for (Component* c : comps)
      if (!c->isDestroyed()) destroyComponentNow(c);
    std::vector<GameObject*> objects;
    objects.swap(pendingDestroy_);
    // Children queued with their parent are already gone with it.
    std::vector<std::weak_ptr<LifeToken>> lives;
    for (GameObject* o : objects) lives.push_back(o->lifeToken());
    for (size_t i = 0; i < objects.size(); ++i)
      if (!lives[i].expired()) destroyNow(objects[i]);
  }
}

void Engine::compact() {
  if (liveHoles_ > 0) {
    std::erase(live_, nullptr);
    // Erasing the holes shifts later entries, so each slot is rewritten; a stale one would make
    // unregisterComponent miss its component.
    for (size_t i = 0; i < live_.size(); ++i) live_[i]->liveSlot_ = i;
    liveHoles_ = 0;
  }
  std::erase_if(routines_, [](auto& r) { return r->killed || !r->routine.valid() || r->routine.done(); });
  std::erase_if(invokes_, [](const InvokeEntry& i) { return i.cancelled; });
}

void Engine::reset() {
  // Unloading comes first, while the lists that teardown updates are still intact. Hooks are not
  // cleared and stay registered.
  SceneManager::unloadAll();
  routines_.clear();
  invokes_.clear();
  delayedDestroys_.clear();
  for (Component* c : pendingStart_)
    if (c) c->startSlot_ = Component::kNoSlot;
  pendingStart_.clear();
  for (Component* c : live_)
    if (c) c->liveSlot_ = Component::kNoSlot;
  live_.clear();
  liveHoles_ = 0;
  fixedAccumulator_ = 0.0;
}

void destroy(GameObject* object, float delaySeconds) { Engine::get().destroy(object, delaySeconds); }
void destroy(Component* component) { Engine::get().destroy(component); }

}  // namespace hs
