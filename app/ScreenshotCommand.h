#pragma once
#include <functional>
#include <string>

namespace hs {

// Saves a PNG of the window to a path, or returns false with `error` set.
using ScreenshotTaker = std::function<bool(const std::string& path, std::string& error)>;

// The window installs its taker while it is open; without one (headless
// runs) the console's `screenshot FILE` answers with an error.
void setScreenshotTaker(ScreenshotTaker taker);

}  // namespace hs
