#pragma once
#include <cstddef>

// What a slot's cache may hold, from the configuration: a downloaded list can
// never fill the disk or the memory of a phone.
struct CrossPromoLimits {
  int maxApps;           // "promo.maxApps": apps used from a list, the first ones
  std::size_t maxBytes;  // "promo.cacheMaxBytes": the list and its icons together
  int iconMaxSide;       // "promo.iconMaxSide": wider or taller icons are refused unread

  static CrossPromoLimits fromConfig();
};
