// The console's `screenshot FILE`: a PNG of the window as the game looks now.
#include "app/ScreenshotCommand.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/Console.h"

namespace hs {
namespace {

// A function-local static is built on first use, so it is ready whatever order the files' statics
// run in.
ScreenshotTaker& taker() {
  static ScreenshotTaker t;
  return t;
}

nlohmann::json screenshot(const Console::Args&, const std::string& rest) {
  if (rest.empty()) throw std::runtime_error("usage: screenshot FILE");
  // An empty std::function tests false; calling it would throw std::bad_function_call instead of
  // this message.
  if (!taker()) throw std::runtime_error("screenshots need the window (this run is headless)");
  std::string error;
  if (!taker()(rest, error)) throw std::runtime_error(error);
  return {{"saved", rest}};
}

PictureTaker& pictureTaker() {
  static PictureTaker t;
  return t;
}

// FILE is a single word here because the sizes are found by position; `screenshot` takes the whole
// rest of the line as its path.
nlohmann::json picture(const Console::Args& args, const std::string&) {
  if (args.size() != 3) throw std::runtime_error("usage: picture FILE WIDTH HEIGHT");
  int width = Console::number<int>(args[1]), height = Console::number<int>(args[2]);
  if (width < 1 || height < 1 || width > 2048 || height > 2048)
    throw std::runtime_error("WIDTH and HEIGHT are from 1 to 2048");
  if (!pictureTaker()) throw std::runtime_error("pictures need the window (this run is headless)");
  std::string error;
  if (!pictureTaker()(args[0], width, height, error)) throw std::runtime_error(error);
  return {{"saved", args[0]}};
}

const bool registered = [] {
  Console::addCommand("screenshot", "FILE", screenshot);
  Console::addCommand("picture", "FILE WIDTH HEIGHT", picture);
  return true;
}();

}  // namespace

// Passing nullptr empties the taker. The window's session does so when it ends, because its takers
// point back to it.
void setScreenshotTaker(ScreenshotTaker t) { taker() = std::move(t); }
void setPictureTaker(PictureTaker t) { pictureTaker() = std::move(t); }

}  // namespace hs
