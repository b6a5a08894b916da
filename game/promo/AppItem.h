#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

// One of the maker's apps in a promotion list.
struct AppItem {
  std::string AppTitle;
  std::string IconUrl;  // may be relative to the list's own address
  std::string Id;       // the store's package identifier

  // The three strings of one list element; throws when the element is not an
  // object or one of them is missing or not a string.
  static AppItem parseItem(const nlohmann::json& node);
};
