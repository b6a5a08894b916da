// The console's clock for the daily rewards: `clock` shows the date the
// calendar reads, `clock set YYYY-MM-DD` fixes it, `clock reset` returns to
// the machine's local date.
#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "engine/services/DailyRewards.h"

namespace hs {
namespace {

using nlohmann::json;

json clockCommand(const Console::Args& args, const std::string&) {
  if (args.size() == 2 && args[0] == "set") {
    auto date = CalendarDate::parse(args[1]);
    if (!date) throw std::runtime_error("not a date (YYYY-MM-DD): " + args[1]);
    DailyRewards::setToday(*date);
  } else if (args.size() == 1 && args[0] == "reset") {
    DailyRewards::useSystemClock();
  } else if (!args.empty()) {
    throw std::runtime_error("usage: clock [set YYYY-MM-DD | reset]");
  }
  return {{"today", DailyRewards::today().toString()}, {"set", DailyRewards::clockIsSet()}};
}

const bool registered = [] {
  Console::addCommand("clock", "[set YYYY-MM-DD | reset]", clockCommand);
  return true;
}();

}  // namespace
}  // namespace hs
