#include "game/promo/AppItem.h"

#include <nlohmann/json.hpp>

AppItem AppItem::parseItem(const nlohmann::json& node) {
  // at() and get<std::string>() throw on a missing key or another type.
  return AppItem{node.at("AppTitle").get<std::string>(), node.at("IconUrl").get<std::string>(),
                 node.at("Id").get<std::string>()};
}
