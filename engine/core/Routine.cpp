/*
 * Schedules nested coroutines through their outermost routine. The root promise holds the one wait
 * condition and a pointer to the innermost running routine, so the scheduler polls only the root
 * and resumes that leaf. Awaiting a routine moves the leaf down; finishing moves it back up.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace hs {
namespace {

void setWait(Routine::Handle h, RoutineWait::Kind kind, double until) {
  auto& root = *h.promise().root;
  root.wait = {kind, until};
}

}  // namespace

// Returning the parent's handle continues it at once, in the same frame. A root has no parent, so
// control goes back to whoever resumed it.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  p.done = true;
  if (p.continuation) {
    p.root->leaf = &p.continuation.promise();
    p.root->wait = {};
    return p.continuation;
  }
  return std::noop_coroutine();
}

// The child inherits the caller's root, so at any depth waits land in the same place.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  auto& parentPromise = parent.promise();
  child.root = parentPromise.root;
  child.continuation = parent;
  child.root->leaf = &child;
  child.root->wait = {};
  return handle_;
}

void Routine::resumeIfDue(RoutineWait::Kind phase, double gameTime, double realTime) {
  if (done()) return;
  auto& root = handle_.promise();
  const RoutineWait& w = root.wait;
  bool due = false;
  switch (w.kind) {
    case RoutineWait::Kind::None:
      due = phase == RoutineWait::Kind::NextFrame;
      break;
    case RoutineWait::Kind::NextFrame:
      due = phase == RoutineWait::Kind::NextFrame;
      break;
    case RoutineWait::Kind::EndOfFrame:
      due = phase == RoutineWait::Kind::EndOfFrame;
      break;
    case RoutineWait::Kind::Seconds:
      // Waiting 2 seconds from time 10 resumes in the first NextFrame phase at 12 or later; the
      // 1e-9 absorbs rounding.
      due = phase == RoutineWait::Kind::NextFrame && gameTime >= w.until - 1e-9;
      break;
    case RoutineWait::Kind::UnscaledSeconds:
      due = phase == RoutineWait::Kind::NextFrame && realTime >= w.until - 1e-9;
      break;
    case RoutineWait::Kind::Child:
      break;
  }
  if (!due) return;
  // Cleared before resuming, as the body records its next wait while it runs.
  root.wait = {};
  Handle leaf = Handle::from_promise(*root.leaf);
  leaf.resume();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  setWait(h, RoutineWait::Kind::Seconds, Time::time() + seconds);
}

void WaitForRealSeconds::await_suspend(Routine::Handle h) const noexcept {
  setWait(h, RoutineWait::Kind::UnscaledSeconds, Time::realtimeSinceStartup() + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { setWait(h, RoutineWait::Kind::NextFrame, 0.0); }

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept { setWait(h, RoutineWait::Kind::EndOfFrame, 0.0); }

}  // namespace hs
