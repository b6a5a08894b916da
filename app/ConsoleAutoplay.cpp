// The autopilot from the console and the command line.
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "app/GameBoot.h"
#include "game/autoplay/AutoplayRun.h"

namespace hs {
namespace {

// Mode and level are taken by position, the options in any order. Text that is not a number makes
// stoi or stoul throw, which the console answers as an error.
AutoplayOptions parseAutoplay(const Console::Args& args) {
  if (args.size() < 2) throw std::runtime_error("usage: autoplay MODE LEVEL [--seed N] [--pro]");
  AutoplayOptions o;
  o.mode = args[0];
  o.level = std::stoi(args[1]);
  // The ++i consumes the word after --seed. A --seed in last place fails the bounds test and is
  // reported as an unknown option.
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--pro") o.pro = true;
    else if (args[i] == "--seed" && i + 1 < args.size()) o.seed = static_cast<std::uint32_t>(std::stoul(args[++i]));
    else throw std::runtime_error("unknown autoplay option " + args[i]);
  }
  return o;
}

// Plays the whole level before answering: the level's own clock ends it.
nlohmann::json autoplay(const Console::Args& args, const std::string&) {
  return AutoplayRun::playHeadless(parseAutoplay(args), nullptr);
}

const bool registered = [] {
  Console::addCommand("autoplay", "MODE LEVEL [--seed N] [--pro]", autoplay);
  return true;
}();

}  // namespace

int runAutoplayHeadless(const LaunchOptions& options) {
  AutoplayOptions o{options.autoplayMode, options.autoplayLevel, options.autoplaySeed, options.autoplayPro};
  // endl flushes each line, so a program reading the output through a pipe sees progress while the
  // level is still running.
  nlohmann::json result =
      AutoplayRun::playHeadless(o, [](const nlohmann::json& line) { std::cout << line.dump() << std::endl; });
  std::cout << result.dump() << std::endl;
  return result["autoplay"] == "complete" ? 0 : 1;
}

}  // namespace hs
