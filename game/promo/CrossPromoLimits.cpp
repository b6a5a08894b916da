/*
 * Builds the promotion limits from configuration numbers, each replaced by its default when NaN
 * and otherwise clamped to its range.
 */
#include "game/promo/CrossPromoLimits.h"

#include <algorithm>

#include "engine/platform/Config.h"
#include "engine/platform/Texture.h"

namespace {

constexpr double kDefaultMaxApps = 20;
constexpr double kDefaultMaxBytes = 8.0 * 1024 * 1024;
constexpr double kDefaultIconMaxSide = 512;
constexpr double kLargestMaxBytes = 256.0 * 1024 * 1024;
constexpr double kDefaultTimeoutSeconds = 15;
constexpr double kLongestTimeoutSeconds = 3600;
constexpr double kDefaultDownloadBytes = 1024 * 1024;  // a list or an icon; far above either
constexpr double kLargestDownloadBytes = 64.0 * 1024 * 1024;

}  // namespace

CrossPromoLimits CrossPromoLimits::fromConfig() {
  auto number = [](const char* key, double fallback, double low, double high) {
    double v = hs::Config::getNumber(key, fallback);
    // Only NaN differs from itself. It has to be caught before the clamp, which would let it
    // through to integer casts that are undefined for it.
    return v == v ? std::clamp(v, low, high) : fallback;  // NaN: the default
  };
  // The casts drop fractions after clamping, and the bounds keep the results in range:
  // promo.maxApps 5000 gives 1000, 2.9 gives 2 and -1 gives 0.
  return {static_cast<int>(number("promo.maxApps", kDefaultMaxApps, 0, 1000)),
          static_cast<std::size_t>(number("promo.cacheMaxBytes", kDefaultMaxBytes, 0, kLargestMaxBytes)),
          static_cast<int>(number("promo.iconMaxSide", kDefaultIconMaxSide, 1, hs::Texture::kMaxSide)),
          number("promo.download.timeoutSeconds", kDefaultTimeoutSeconds, 0, kLongestTimeoutSeconds),
          static_cast<std::size_t>(number("promo.download.maxBytes", kDefaultDownloadBytes, 1, kLargestDownloadBytes))};
}
