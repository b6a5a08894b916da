// The console's `screenshot FILE`: a PNG of the window as the game looks now.
#include "app/ScreenshotCommand.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/Console.h"

namespace hs {
namespace {

ScreenshotTaker& taker() {
  static ScreenshotTaker t;
  return t;
}

nlohmann::json screenshot(const Console::Args&, const std::string& rest) {
  if (rest.empty()) throw std::runtime_error("usage: screenshot FILE");
  if (!taker()) throw std::runtime_error("screenshots need the window (this run is headless)");
  std::string error;
  if (!taker()(rest, error)) throw std::runtime_error(error);
  return {{"saved", rest}};
}

const bool registered = [] {
  Console::addCommand("screenshot", "FILE", screenshot);
  return true;
}();

}  // namespace

void setScreenshotTaker(ScreenshotTaker t) { taker() = std::move(t); }

}  // namespace hs
