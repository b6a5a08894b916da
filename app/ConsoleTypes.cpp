// The console's `describe Class`: the registered fields (with their types
// and defaults), operations and process-wide values of a class, for editing
// scene files by hand.
#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "engine/core/TypeDescription.h"
#include "engine/core/TypeRegistry.h"

namespace hs {
namespace {

nlohmann::json describeCommand(const Console::Args& args, const std::string&) {
  if (args.size() != 1) throw std::runtime_error("usage: describe CLASS");
  const TypeInfo* type = TypeRegistry::find(args[0]);
  if (!type) throw std::runtime_error("no class named '" + args[0] + "'");
  return describeType(*type);
}

const bool registered = [] {
  Console::addCommand("describe", "CLASS", describeCommand);
  return true;
}();

}  // namespace
}  // namespace hs
