#pragma once
#include <cstddef>

// What a slot's cache may hold and a download may take, from the
// configuration: a downloaded list can never fill the disk or the memory of a
// phone. A value that is no number in range (NaN included) gets the default
// or the nearest bound.
struct CrossPromoLimits {
  int maxApps;                    // "promo.maxApps": apps used from a list, the first ones
  std::size_t maxBytes;           // "promo.cacheMaxBytes": the list and its icons together
  int iconMaxSide;                // "promo.iconMaxSide": wider or taller icons are refused unread
  double downloadTimeoutSeconds;  // "promo.download.timeoutSeconds": a whole transfer; 0 none
  std::size_t downloadMaxBytes;   // "promo.download.maxBytes": one list or icon

  static CrossPromoLimits fromConfig();
};
