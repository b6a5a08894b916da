#include "game/promo/CrossPromoLimits.h"

#include <algorithm>

#include "engine/platform/Config.h"
#include "engine/platform/Texture.h"

namespace {

constexpr double kDefaultMaxApps = 20;
constexpr double kDefaultMaxBytes = 8.0 * 1024 * 1024;
constexpr double kDefaultIconMaxSide = 512;
constexpr double kLargestMaxBytes = 256.0 * 1024 * 1024;

}  // namespace

CrossPromoLimits CrossPromoLimits::fromConfig() {
  auto number = [](const char* key, double fallback, double low, double high) {
    double v = hs::Config::getNumber(key, fallback);
    return v == v ? std::clamp(v, low, high) : fallback;  // NaN: the default
  };
  return {static_cast<int>(number("promo.maxApps", kDefaultMaxApps, 0, 1000)),
          static_cast<std::size_t>(number("promo.cacheMaxBytes", kDefaultMaxBytes, 0, kLargestMaxBytes)),
          static_cast<int>(number("promo.iconMaxSide", kDefaultIconMaxSide, 1, hs::Texture::kMaxSide))};
}
