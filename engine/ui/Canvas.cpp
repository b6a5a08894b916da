/*
 * Turns a screen size into the canvas scale, and registers Canvas with a codec that stores its
 * render mode as a word.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"

namespace hs {

float Canvas::scaleFactor(glm::vec2 screen) const {
  // Log2 needs positive ratios, so an empty screen or reference falls back to scale 1.
  if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
    return 1.0f;
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // For 2560x720 against 1280x720 the logs are 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

// The specialization has to come before the describe call below that uses it.
template <>
struct FieldCodec<Canvas::RenderMode> {
  static Json toJson(const Canvas::RenderMode& m) {
    return m == Canvas::RenderMode::ScreenSpaceCamera ? "camera" : "overlay";
  }
  static void fromJson(Canvas::RenderMode& m, const Json& j, RefResolver*) {
    // A value that isn't a string becomes empty and ends in the throw, leaving m unchanged.
    std::string name = j.is_string() ? j.get<std::string>() : std::string();
    if (name == "overlay") m = Canvas::RenderMode::ScreenSpaceOverlay;
    else if (name == "camera") m = Canvas::RenderMode::ScreenSpaceCamera;
    else throw std::runtime_error("renderMode is \"overlay\" or \"camera\"");
  }
  static void copy(const Canvas::RenderMode& s, Canvas::RenderMode& d, const CloneMap&) { d = s; }
};

namespace {
const bool registered = describe<Canvas>("Canvas")
                            .field("renderMode", &Canvas::renderMode)
                            .field("worldCamera", &Canvas::worldCamera)
                            .field("referenceResolution", &Canvas::referenceResolution)
                            .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
                            .field("sortingOrder", &Canvas::sortingOrder)
                            .done();
}

}  // namespace hs
