#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace hs {

class Component;
class GameObject;

// The frame loop and the bookkeeping behind the component lifecycle: live
// components, pending starts, routines, delayed calls, deferred destruction.
class Engine {
public:
  static Engine& get();

  // One frame of `realSeconds` (the caller's clock; headless runs pass 1/60).
  void tick(float realSeconds);
  bool inFrame() const { return inFrame_; }
  // Brackets activation passes: objects destroyed inside one are torn down
  // when the outermost pass ends, never under the loop that visits them.
  void enterBusy() { ++busy_; }
  void leaveBusy();

  // Systems that step with physics (after every component's fixedUpdate) or
  // once per frame before / after the components' update.
  enum class Phase { BeforeUpdate, AfterUpdate, FixedStep, EndOfFrame };
  int addHook(Phase phase, std::function<void()> hook);
  void removeHook(int id);

  void registerComponent(Component* c);
  void unregisterComponent(Component* c);
  void queueStart(Component* c);
  void runPendingStarts();

  void startRoutine(Component* owner, Routine routine);
  void stopRoutines(Component* owner);
  void invoke(Component* owner, std::string operation, double delaySeconds);
  void cancelInvoke(Component* owner, const std::string& operation);
  bool isInvoking(const Component* owner, const std::string& operation) const;

  void destroy(GameObject* object, float delaySeconds = 0.0f);
  void destroy(Component* component);
  // Tears a subtree down at once (scene unloads, end of frame).
  void destroyNow(GameObject* object);

  // Called at the end of a frame or directly when no frame runs.
  void flushDestroyed();
  void reset();  // drops everything (tests)

private:
  struct RoutineEntry {
    Component* owner;
    Routine routine;
    bool killed = false;
    bool running = false;
  };
  struct InvokeEntry {
    Component* owner;
    std::string operation;
    double at;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    GameObject* object;
    std::weak_ptr<void> life;
    double at;
  };
  struct HookEntry {
    int id;
    Phase phase;
    std::function<void()> fn;
  };

  void runHooks(Phase phase);
  void eachLive(void (Component::*call)());
  void fixedSteps();
  void resumeRoutines(RoutineWait::Kind phase);
  void runInvokes();
  void compact();
  void destroyComponentNow(Component* c);

  std::vector<Component*> live_;  // each knows its slot; removal leaves a hole until compact()
  size_t liveHoles_ = 0;
  std::vector<Component*> pendingStart_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<InvokeEntry> invokes_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<HookEntry> hooks_;
  int nextHookId_ = 1;
  double fixedAccumulator_ = 0.0;
  bool inFrame_ = false;
  int busy_ = 0;
};

// Destroys an object (with its children) at the end of the frame, or after
// `delaySeconds` of game time.
void destroy(GameObject* object, float delaySeconds = 0.0f);
void destroy(Component* component);

}  // namespace hs
