/*
 * Works out adaptive banner heights and gives sizes and positions their fixed names, with a
 * fallback name for values outside the enums.
 */
#include "engine/ads/AdSize.h"

#include <algorithm>
#include <cmath>

namespace hs {

AdSize AdSize::anchoredAdaptive(ScreenOrientation orientation, int width) {
  double ratio = orientation == ScreenOrientation::Portrait ? 0.15 : 0.07;
  // In portrait a width of 400 gives 60, while 320 gives 48 and is raised to 50; in landscape 1400
  // gives 98 and is lowered to 90.
  int height = std::clamp(static_cast<int>(std::lround(width * ratio)), 50, 90);
  // A negative width becomes 0, since fullWidth() would take it for a banner that spans the
  // screen.
  return {Kind::AnchoredAdaptive, std::max(width, 0), height};
}

std::string AdSize::name() const {
  switch (kind) {
    case Kind::Banner:
      return "Banner";
    case Kind::SmartBanner:
      return "SmartBanner";
    case Kind::MediumRectangle:
      return "MediumRectangle";
    case Kind::IABBanner:
      return "IABBanner";
    case Kind::Leaderboard:
      return "Leaderboard";
    case Kind::AnchoredAdaptive:
      return "AnchoredAdaptive";
  }
  return "Banner";
}

const char* adPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "Top";
    case AdPosition::Bottom:
      return "Bottom";
    case AdPosition::TopLeft:
      return "TopLeft";
    case AdPosition::TopRight:
      return "TopRight";
    case AdPosition::BottomLeft:
      return "BottomLeft";
    case AdPosition::BottomRight:
      return "BottomRight";
    case AdPosition::Center:
      return "Center";
  }
  return "Bottom";
}

}  // namespace hs
