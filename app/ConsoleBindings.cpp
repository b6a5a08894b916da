// The console's `binds` and `bind ACTION KEY|Pad.BUTTON|reset`: the player's
// key and controller bindings, as the settings' key list sets them.
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/Console.h"
#include "engine/device/KeyBindings.h"

namespace hs {
namespace {

// The current bindings are looked up by name while the default comes from the action record, so a
// rebound action shows both.
nlohmann::json describe(const KeyBindings::Action& a) {
  return {{"action", a.name},
          {"key", KeyBindings::keyOf(a.name)},
          {"keys", KeyBindings::keysOf(a.name)},
          {"pad", KeyBindings::padOf(a.name)},
          {"default", a.key}};
}

nlohmann::json binds(const Console::Args&, const std::string&) {
  nlohmann::json list = nlohmann::json::array();
  for (const KeyBindings::Action& a : KeyBindings::actions()) list.push_back(describe(a));
  return {{"binds", list}};
}

// Resetting answers with the full list because it touches every action; binding one answers with
// that action alone.
nlohmann::json bind(const Console::Args& args, const std::string&) {
  if (args.size() == 1 && args[0] == "reset") {
    KeyBindings::resetToDefaults();
    return binds(args, "");
  }
  if (args.size() != 2) throw std::runtime_error("usage: bind ACTION KEY|Pad.BUTTON  or  bind reset");
  // A refused binding is reported by a false return, so the description below is built only after
  // the binding took effect.
  if (!KeyBindings::bind(args[0], args[1])) throw std::runtime_error("cannot bind " + args[0] + " to " + args[1]);
  return describe(*KeyBindings::find(args[0]));
}

// Runs while globals are initialized, before a line is executed.
const bool registered = [] {
  Console::addCommand("binds", "", binds);
  Console::addCommand("bind", "ACTION KEY|Pad.BUTTON  or  bind reset", bind);
  return true;
}();

}  // namespace
}  // namespace hs
