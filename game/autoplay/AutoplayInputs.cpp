/*
 * Turns the autopilot's key, slider and button requests into queued actions and hands each to the
 * game once the reaction delay has passed on an internal clock. Keys and sliders are compared with
 * the last value asked for, so a repeat queues nothing, while clicks and taps queue every time.
 * Since the delay is fixed, the queue stays in time order and only its front needs checking.
 */
#include "game/autoplay/AutoplayInputs.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace {

template <class T>
T* control(const std::string& path) {
  hs::GameObject* o = hs::SceneManager::findByPath(path);
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

void AutoplayInputs::later(std::function<void()> action) { pending_.push_back({clock_ + delay_, std::move(action)}); }

void AutoplayInputs::key(const std::string& name, bool down) {
  if (keys_[name] == down) return;
  keys_[name] = down;
  later([name, down] {
    if (down) hs::Input::pressKey(name);
    else hs::Input::releaseKey(name);
  });
}

bool AutoplayInputs::keyWanted(const std::string& name) const {
  auto it = keys_.find(name);
  return it != keys_.end() && it->second;
}

void AutoplayInputs::slider(const std::string& path, float value) {
  auto it = sliders_.find(path);
  if (it != sliders_.end() && it->second == value) return;
  sliders_[path] = value;
  later([path, value] {
    // Looked up when the action falls due, so a slider that has gone by then is skipped.
    hs::Slider* s = control<hs::Slider>(path);
    if (!s) return;
    if (value == 0.0f) s->release();
    else s->moveAsPlayer(value);
  });
}

void AutoplayInputs::click(const std::string& path) {
  later([path] {
    if (hs::Button* b = control<hs::Button>(path)) b->click();
  });
}

void AutoplayInputs::tap(const std::string& name) {
  later([name] { hs::Input::tapKey(name); });
}

void AutoplayInputs::releaseAll() {
  // key() and slider() overwrite entries that already exist, so neither map grows while it is
  // being walked.
  for (auto& [name, down] : keys_)
    if (down) key(name, false);
  for (auto& [path, value] : sliders_)
    if (value != 0.0f) slider(path, 0.0f);
}

void AutoplayInputs::advance(float dt) {
  clock_ += dt;
  // The small tolerance lets an action run on its frame despite rounding in the summed clock.
  while (!pending_.empty() && pending_.front().at <= clock_ + 1e-9) {
    // Taken off the queue before it runs, so an action may queue another.
    auto action = std::move(pending_.front().apply);
    pending_.pop_front();
    action();
  }
}
