#pragma once
#include <functional>
#include <string>

namespace hs {

// Saves a PNG of the window to a path, or returns false with `error` set.
using ScreenshotTaker = std::function<bool(const std::string& path, std::string& error)>;

// The window installs its taker while it is open; without one (headless
// runs) the console's `screenshot FILE` answers with an error.
void setScreenshotTaker(ScreenshotTaker taker);

// Saves a PNG of the world alone (no widgets) at a size, for `picture FILE WIDTH HEIGHT`.
using PictureTaker = std::function<bool(const std::string& path, int width, int height, std::string& error)>;
void setPictureTaker(PictureTaker taker);

}  // namespace hs
