#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

// The actions a player may rebind. Each action is known to the game by the
// key it reads (`key`, also the action's default key); `alternates` are more
// keys that work it by default (W beside the up arrow). A binding lets another
// key, or a controller button ("Pad.<button>"), stand for it instead, and a
// key bound in place of the default drops the alternates with it. Only the
// devices translate through the bindings: the console and scripted players
// keep pressing the game's own keys. Bindings persist in the settings store
// under "Bind." + action name, as "KEY", "Pad.BUTTON" or "KEY Pad.BUTTON".
class KeyBindings {
public:
  struct Action {
    std::string name;
    std::string key;
    std::string label;
    std::vector<std::string> alternates = {};
  };

  // {"actions": [{"action": NAME, "key": KEY, "label": TEXT, "alternates": [KEY, ...]}, ...]}
  static std::vector<Action> actionsFrom(const nlohmann::json& doc);
  // Replaces the actions and reads their bindings from the settings store.
  static void setActions(std::vector<Action> actions);
  static const std::vector<Action>& actions();
  static const Action* find(std::string_view action);

  // Binds a key, or a controller button ("Pad.x"), to an action; false for an
  // unknown action or an empty input. Another action that had the key gets
  // this action's old key, so every action stays reachable.
  static bool bind(std::string_view action, std::string_view input);
  // Every action back on its default key and controller buttons.
  static void resetToDefaults();

  // The key that works an action now (its binding, else its default).
  static std::string keyOf(std::string_view action);
  // Every key that works an action now: its bound key, else its default and alternates.
  static std::vector<std::string> keysOf(std::string_view action);
  // The controller button bound to an action ("Pad.x"), "" when it keeps the defaults.
  static std::string padOf(std::string_view action);

  // The game key a physical key stands for: an action's key when bound to it
  // or one of its alternates while it keeps its default key, "" when it is a
  // default of an action moved elsewhere, else itself.
  static std::string gameKeyForKey(std::string_view physical);
  // The game key a controller button stands for; `fallback` is the key the
  // configuration gives the button, dropped when its action moved elsewhere.
  static std::string gameKeyForPad(std::string_view button, std::string_view fallback);
  // What to show a player for a game key: the key bound to its action.
  static std::string shownKey(std::string_view gameKey);

  // The settings' "press a key": the next key or controller button a device
  // reports is bound to `action` instead of reaching the game. Empty stops.
  static void captureFor(std::string_view action);
  static std::string capturing();
  // A device's press; true when a capture took it.
  static bool offerToCapture(std::string_view input);

  // Counts every change to the bindings or to the capture, so a list that
  // shows them is rebuilt only when this moves.
  static unsigned revision();

  static constexpr std::string_view kPadPrefix = "Pad.";
  static constexpr std::string_view kStorePrefix = "Bind.";
};

}  // namespace hs
