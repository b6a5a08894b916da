#pragma once
#include <string>

namespace hs {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class ScreenOrientation { Portrait, Landscape };

// A banner's size in density-independent pixels, as the first ad network
// names its sizes. Smart banners span the screen's width.
struct AdSize {
  enum class Kind { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard, AnchoredAdaptive };

  Kind kind = Kind::Banner;
  int width = 320;
  int height = 50;

  static AdSize banner() { return {Kind::Banner, 320, 50}; }
  static AdSize smartBanner() { return {Kind::SmartBanner, -1, 50}; }
  static AdSize mediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }
  static AdSize iabBanner() { return {Kind::IABBanner, 468, 60}; }
  static AdSize leaderboard() { return {Kind::Leaderboard, 728, 90}; }
  // The network's anchored adaptive banner: the given width, and a height that
  // grows with it (flatter in landscape) between 50 and 90.
  static AdSize anchoredAdaptive(ScreenOrientation orientation, int width);

  bool fullWidth() const { return width < 0; }
  std::string name() const;
  bool operator==(const AdSize&) const = default;
};

const char* adPositionName(AdPosition position);

}  // namespace hs
