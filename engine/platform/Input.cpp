/*
 * Holds the input state shared by the whole program. Key presses and releases wait in a queue
 * until beginFrame applies them, in order, to the held set and to the sets of keys that went down
 * or up in this frame. Pointer and gamepad values skip the queue and are stored directly.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace hs {
namespace {

struct KeyEvent {
  std::string name;
  bool down;
};

struct State {
  std::set<std::string, std::less<>> held, downNow, upNow;
  std::vector<KeyEvent> queued, queuedNext;
  std::map<std::string, float, std::less<>> gamepad;
  glm::vec2 pointer{0.0f};
  bool pointerDown = false;
};

State& state() {
  static State s;
  return s;
}

// Both keys held cancel out to 0.
float keyAxis(std::string_view negative, std::string_view positive) {
  return (Input::getKey(positive) ? 1.0f : 0.0f) - (Input::getKey(negative) ? 1.0f : 0.0f);
}

}  // namespace

bool Input::getKey(std::string_view n) { return state().held.count(n) > 0; }
bool Input::getKeyDown(std::string_view n) { return state().downNow.count(n) > 0; }
bool Input::getKeyUp(std::string_view n) { return state().upNow.count(n) > 0; }
bool Input::anyKeyDown() { return !state().downNow.empty(); }

void Input::pressKey(std::string_view n) { state().queued.push_back({std::string(n), true}); }
void Input::releaseKey(std::string_view n) { state().queued.push_back({std::string(n), false}); }

void Input::tapKey(std::string_view n) {
  // The release goes into the second queue, so the key stays held for one full frame.
  state().queued.push_back({std::string(n), true});
  state().queuedNext.push_back({std::string(n), false});
}

float Input::getAxis(std::string_view axis) {
  float keys = axis == "Horizontal" ? keyAxis("Left", "Right") : axis == "Vertical" ? keyAxis("Down", "Up") : 0.0f;
  auto it = state().gamepad.find(axis);
  float pad = it != state().gamepad.end() ? it->second : 0.0f;
  // On a tie the keys win: Left held (-1) against a stick at 1 gives -1.
  return std::abs(pad) > std::abs(keys) ? pad : keys;
}

void Input::setGamepadAxis(std::string_view axis, float value) {
  state().gamepad[std::string(axis)] = std::clamp(value, -1.0f, 1.0f);
}

glm::vec2 Input::pointerPosition() { return state().pointer; }
void Input::setPointerPosition(glm::vec2 p) { state().pointer = p; }
bool Input::pointerDown() { return state().pointerDown; }
void Input::setPointerDown(bool down) { state().pointerDown = down; }

void Input::beginFrame() {
  auto& s = state();
  s.downNow.clear();
  s.upNow.clear();
  std::vector<KeyEvent> events;
  events.swap(s.queued);
  // Releases from tapKey become the start of the next frame's queue, ahead of events that arrive
  // later.
  s.queued.swap(s.queuedNext);
  for (auto& e : events) {
    if (e.down) {
      // A repeated press of a held key is not a new key down, and releasing a key that is not held
      // reports nothing. A press and release in one batch report both, with the key no longer
      // held.
      if (s.held.insert(e.name).second) s.downNow.insert(e.name);
    } else if (s.held.erase(e.name)) {
      s.upNow.insert(e.name);
    }
  }
}

void Input::reset() { state() = State{}; }

}  // namespace hs
