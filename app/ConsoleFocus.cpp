// The console's `focus lost|gained`: plays the window losing or getting back
// the keyboard focus, as a player switching to another app would.
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/Console.h"
#include "app/FocusPause.h"

namespace hs {
namespace {

nlohmann::json focus(const Console::Args& args, const std::string&) {
  if (args.size() != 1 || (args[0] != "lost" && args[0] != "gained"))
    throw std::runtime_error("usage: focus lost|gained");
  focusChanged(args[0] == "gained");
  return {{"focus", args[0]}};
}

const bool registered = [] {
  Console::addCommand("focus", "lost|gained", focus);
  return true;
}();

}  // namespace
}  // namespace hs
