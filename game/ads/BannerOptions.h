#pragma once

// The banner's place and size as the layout names them; the ad network
// wrapper maps them onto the network's own values.
enum class BannerPosition { Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class BannerSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard, Adaptive };
