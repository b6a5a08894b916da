/*
 * Keeps one process-wide table of actions and the player's overrides, and translates physical
 * inputs into the keys the game reads. setActions has to run first, since it loads both; after
 * that each change of a binding goes through save or resetToDefaults, which update the table and
 * the settings store together and move the revision. Lookups combine an override with the action's
 * defaults on each call, so no derived table can go stale. A capture diverts one input from a
 * device into bind.
 */
#include "engine/device/KeyBindings.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/store/SettingsStore.h"

namespace hs {
namespace {

// An action's own choices; empty parts keep the defaults.
struct Binding {
  std::string key;
  std::string pad;
};

struct State {
  std::vector<KeyBindings::Action> actions;
  std::map<std::string, Binding, std::less<>> bound;
  std::string capture;
  unsigned revision = 0;
};

State& state() {
  static State s;
  return s;
}

bool isPad(std::string_view input) { return input.starts_with(KeyBindings::kPadPrefix); }

// Words may come in either order: "Q Pad.x" gives key Q and pad Pad.x, and a later word of the
// same kind replaces an earlier one.
Binding parse(const std::string& stored) {
  Binding b;
  std::istringstream in(stored);
  for (std::string word; in >> word;) (isPad(word) ? b.pad : b.key) = word;
  return b;
}

std::string storeKey(std::string_view action) { return std::string(KeyBindings::kStorePrefix) + std::string(action); }

// Writes an action's binding, dropping parts equal to its defaults.
void save(const KeyBindings::Action& a, Binding b) {
  ++state().revision;
  // A default key is stored as empty, so the action follows its default and its alternates work
  // again.
  if (b.key == a.key) b.key.clear();
  if (b.key.empty() && b.pad.empty()) {
    state().bound.erase(a.name);
    SettingsStore::deleteKey(storeKey(a.name));
    return;
  }
  std::string value = b.key.empty() ? b.pad : b.pad.empty() ? b.key : b.key + " " + b.pad;
  state().bound[a.name] = b;
  SettingsStore::setString(storeKey(a.name), value);
}

Binding bindingOf(std::string_view action) {
  auto it = state().bound.find(action);
  return it == state().bound.end() ? Binding{} : it->second;
}

}  // namespace

std::vector<KeyBindings::Action> KeyBindings::actionsFrom(const nlohmann::json& doc) {
  std::vector<Action> actions;
  for (const nlohmann::json& a : doc.at("actions"))
    actions.push_back({a.at("action").get<std::string>(), a.at("key").get<std::string>(), a.value("label", ""),
                       a.value("alternates", std::vector<std::string>{})});
  return actions;
}

void KeyBindings::setActions(std::vector<Action> actions) {
  State& s = state();
  ++s.revision;
  s.actions = std::move(actions);
  s.bound.clear();
  for (const Action& a : s.actions)
    if (Binding b = parse(SettingsStore::getString(storeKey(a.name))); !b.key.empty() || !b.pad.empty())
      s.bound[a.name] = b;
}

const std::vector<KeyBindings::Action>& KeyBindings::actions() { return state().actions; }

// The pointer leads into the action list and is good only until setActions replaces it.
const KeyBindings::Action* KeyBindings::find(std::string_view action) {
  for (const Action& a : state().actions)
    if (a.name == action) return &a;
  return nullptr;
}

bool KeyBindings::bind(std::string_view action, std::string_view input) {
  const Action* a = find(action);
  // A space would split the stored value into two words on the next parse.
  if (!a || input.empty() || input.find(' ') != std::string_view::npos || input == kPadPrefix) return false;
  Binding mine = bindingOf(action);
  if (isPad(input)) {
    // Buttons are taken, not swapped: the other action loses its button and keeps its key.
    for (const Action& other : state().actions)
      if (other.name != a->name && bindingOf(other.name).pad == input) save(other, {bindingOf(other.name).key, ""});
    mine.pad = input;
    save(*a, mine);
    return true;
  }
  // Read before anything is saved, for the swap: with one action on Up and another on Down,
  // binding Down to the first puts the second on Up.
  std::string old = keyOf(action);
  for (const Action& other : state().actions)
    if (other.name != a->name && keyOf(other.name) == input) save(other, {old, bindingOf(other.name).pad});
  mine.key = input;
  save(*a, mine);
  return true;
}

void KeyBindings::resetToDefaults() {
  for (const Action& a : state().actions) SettingsStore::deleteKey(storeKey(a.name));
  state().bound.clear();
  ++state().revision;
}

std::string KeyBindings::keyOf(std::string_view action) {
  const Action* a = find(action);
  if (!a) return "";
  Binding b = bindingOf(action);
  return b.key.empty() ? a->key : b.key;
}

std::vector<std::string> KeyBindings::keysOf(std::string_view action) {
  const Action* a = find(action);
  if (!a) return {};
  if (std::string bound = bindingOf(action).key; !bound.empty()) return {bound};
  std::vector<std::string> keys{a->key};
  for (const std::string& k : a->alternates)
    if (gameKeyForKey(k) == a->key) keys.push_back(k);  // not taken by another action
  return keys;
}

std::string KeyBindings::padOf(std::string_view action) { return bindingOf(action).pad; }

std::string KeyBindings::gameKeyForKey(std::string_view physical) {
  // A key bound to an action wins over another action's alternate.
  for (const Action& a : state().actions)
    if (keyOf(a.name) == physical) return a.key;
  bool movedAway = false;
  for (const Action& a : state().actions) {
    bool alternate = std::find(a.alternates.begin(), a.alternates.end(), physical) != a.alternates.end();
    if (alternate && bindingOf(a.name).key.empty()) return a.key;
    if (alternate || a.key == physical) movedAway = true;
  }
  return movedAway ? "" : std::string(physical);
}

std::string KeyBindings::gameKeyForPad(std::string_view button, std::string_view fallback) {
  std::string pad = std::string(kPadPrefix) + std::string(button);
  for (const Action& a : state().actions)
    if (padOf(a.name) == pad) return a.key;
  // An action with a button of its own gives up its default one: with Space's action on Pad.x,
  // another button falling back to Space yields nothing.
  for (const Action& a : state().actions)
    if (a.key == fallback && !padOf(a.name).empty()) return "";
  return std::string(fallback);
}

void KeyBindings::captureFor(std::string_view action) {
  state().capture = find(action) ? std::string(action) : "";
  ++state().revision;
}

unsigned KeyBindings::revision() { return state().revision; }

std::string KeyBindings::capturing() { return state().capture; }

bool KeyBindings::offerToCapture(std::string_view input) {
  std::string action = state().capture;
  if (action.empty() || input.empty()) return false;
  // Cleared before bind, whose result is ignored: an input that bind refuses still ends the
  // capture and is kept from the game.
  state().capture.clear();
  ++state().revision;
  bind(action, input);
  return true;
}

std::string KeyBindings::shownKey(std::string_view gameKey) {
  for (const Action& a : state().actions)
    if (a.key == gameKey) return keyOf(a.name);
  return std::string(gameKey);
}

}  // namespace hs
