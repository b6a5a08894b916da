#pragma once
#include <string>
#include <vector>

#include "game/promo/AppItem.h"

// The promotion list as the maker's server publishes it:
//   {"Version": 3, "AppsList-Android": [{"AppTitle": ..., "IconUrl": ..., "Id": ...}, ...]}
// A downloaded list replaces the cached one only when its Version is greater.
struct CrossPromoDescriptor {
  static constexpr const char* kListKey = "AppsList";
  static constexpr const char* kPlatformSuffix = "-Android";  // "-iOS" on the other platform

  int Version = 0;
  int AppsCount = 0;
  std::vector<AppItem> Items;  // in file order, which is display order

  // Throws on malformed text, a missing or mistyped key, or a Version that is
  // not an integer in range.
  static CrossPromoDescriptor parseResponse(const std::string& json);
};
