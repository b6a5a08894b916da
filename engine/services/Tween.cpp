/*
 * Keeps a list of running tweens and steps them by game time. Value tweens hand their eased number
 * to a registered operation on a component, while scale tweens write an object's local scale
 * directly. Making a tween puts an entry in one shared list and, the first time, hooks advance()
 * in after the engine's update. From then on advance() steps the entries by index and drops the
 * finished ones at the end. Cancelling only marks an entry, so it can be done from inside a
 * callback.
 */
#include "engine/services/Tween.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

// One struct serves both kinds of tween: a non-empty operation marks a value tween, and that test
// decides which of the two references is looked at.
struct Entry {
  int id = 0;
  Ref<Component> owner;            // value tweens
  Ref<GameObject> target;          // scale tweens
  std::string operation;           // empty for scale tweens
  glm::vec3 from{0.0f}, to{0.0f};  // value tweens use x
  bool started = false;            // a scale tween reads its start on its first step
  float seconds = Tween::defaultDuration;
  double elapsed = 0.0;  // double: sixty float steps of 1/60 fall short of 1
  Ease ease = Tween::defaultEase;
  long bornFrame = -1;  // made during this frame: its first step is the next frame
  bool done = false;
};

struct TweenState {
  std::vector<Entry> tweens;
  int nextId = 1;
  int hook = 0;
};

TweenState& state() {
  static TweenState s;
  return s;
}

int add(Entry e) {
  auto& st = state();
  // The hook is installed once and outlives reset(), which clears only the list. Ids keep counting
  // as well, so an id from before a reset is not handed out again.
  if (!st.hook) st.hook = Engine::get().addHook(Engine::Phase::AfterUpdate, [] { Tween::advance(Time::deltaTime()); });
  e.id = st.nextId++;
  // Made outside a frame, the entry gets -1 and may step at the very next advance.
  e.bornFrame = Engine::get().inFrame() ? Time::frameCount() : -1;
  st.tweens.push_back(std::move(e));
  return st.tweens.back().id;
}

bool alive(const Entry& e) {
  if (!e.operation.empty()) return e.owner && !e.owner->isDestroyed();
  return e.target && !e.target->isDestroyed();
}

// One step of tween `i`. The callback may add or cancel tweens, so nothing
// refers into the list across it.
void stepAt(size_t i, float dt) {
  Entry& e = state().tweens[i];
  if (!alive(e)) {
    e.done = true;
    return;
  }
  e.elapsed += dt;
  // A duration of zero or less goes straight to 1 and ends on its first step. With 2 seconds and
  // 0.5 elapsed t is 0.25; OutQuad makes that 0.4375, so a tween from 0 to 10 sends 4.375.
  float t = e.seconds > 0.0f ? float(std::min(1.0, e.elapsed / e.seconds)) : 1.0f;
  bool last = t >= 1.0f;
  // Set before the callback runs, so on the last call isRunning() already answers false for this
  // tween.
  e.done = last;
  float k = Tween::evaluate(e.ease, t);
  if (e.operation.empty()) {
    Transform& tr = e.target->transform();
    if (!e.started) e.from = tr.localScale, e.started = true;
    tr.localScale = last ? e.to : e.from + (e.to - e.from) * k;
    return;
  }
  float value = last ? e.to.x : e.from.x + (e.to.x - e.from.x) * k;
  // Copied out because a callback that adds a tween can reallocate the list and leave `e`
  // dangling.
  Component* owner = e.owner.get();
  std::string operation = e.operation;
  int id = e.id;
  if (!TypeRegistry::call(*owner, operation, Json(value))) {
    Log::error("Tween: " + owner->typeName() + " has no operation " + operation);
    // Cancelled by id rather than through `e`, for the same reason; otherwise the error would be
    // logged again every frame.
    Tween::cancel(id);
  }
}

}  // namespace

int Tween::value(Component* owner, float from, float to, float seconds, std::string callbackOperation, Ease ease) {
  if (!owner || !owner->type() || !owner->type()->operation(callbackOperation)) {
    Log::error("Tween: " + (owner ? owner->typeName() : std::string("no component")) + " has no operation " +
               callbackOperation);
    return 0;
  }
  Entry e;
  e.owner = owner;
  e.operation = std::move(callbackOperation);
  e.from.x = from;
  e.to.x = to;
  e.seconds = seconds;
  e.ease = ease;
  return add(std::move(e));
}

int Tween::scale(GameObject* target, glm::vec3 to, float seconds, Ease ease) {
  if (!target) return 0;
  Entry e;
  e.target = target;
  e.to = to;
  e.seconds = seconds;
  e.ease = ease;
  return add(std::move(e));
}

// An id that is not in the list, including the 0 of a failed creation, changes nothing because ids
// start at 1.
void Tween::cancel(int id) {
  for (Entry& e : state().tweens)
    if (e.id == id) e.done = true;
}

void Tween::cancelAll(Component* owner) {
  for (Entry& e : state().tweens)
    if (!e.operation.empty() && e.owner.get() == owner) e.done = true;
}

void Tween::cancelAll(GameObject* target) {
  for (Entry& e : state().tweens)
    if (e.operation.empty() && e.target.get() == target) e.done = true;
}

// True from creation on, before the first step too. A tween whose owner or target is gone counts
// as ended even while its entry still waits to be erased.
bool Tween::isRunning(int id) {
  const auto& tweens = state().tweens;
  return std::any_of(tweens.begin(), tweens.end(), [&](const Entry& e) { return e.id == id && !e.done && alive(e); });
}

int Tween::running() {
  const auto& tweens = state().tweens;
  return int(std::count_if(tweens.begin(), tweens.end(), [](const Entry& e) { return !e.done && alive(e); }));
}

void Tween::reset() { state().tweens.clear(); }

float Tween::evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
  }
  return t;
}

void Tween::advance(float gameSeconds) {
  // At time scale 0 tweens stand still and make no calls.
  if (gameSeconds <= 0.0f) return;
  auto& tweens = state().tweens;
  long frame = Time::frameCount();
  size_t n = tweens.size();  // tweens made by callbacks start next frame
  // The size is read again on each pass because a callback may call reset() and empty the list.
  for (size_t i = 0; i < n && i < tweens.size(); ++i)
    if (!tweens[i].done && tweens[i].bornFrame != frame) stepAt(i, gameSeconds);
  // Erasing waits until the loop is over, so indices stay valid while callbacks run.
  std::erase_if(tweens, [](const Entry& e) { return e.done; });
}

}  // namespace hs
