/*
 * Turns the list's JSON text into a descriptor, checking the version first and then the apps in
 * order. Any failure leaves by exception, so a caller never receives a partly filled list.
 */
#include "game/promo/CrossPromoDescriptor.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

int versionOf(const nlohmann::json& doc) {
  const nlohmann::json& v = doc.at("Version");
  if (!v.is_number_integer()) throw std::runtime_error("Version is not an integer");
  // Read wide first: 3000000000 then reaches the range check and throws instead of being narrowed
  // to a wrong int.
  auto value = v.get<long long>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    throw std::runtime_error("Version is out of range");
  return static_cast<int>(value);
}

}  // namespace

CrossPromoDescriptor CrossPromoDescriptor::parseResponse(const std::string& json) {
  nlohmann::json doc = nlohmann::json::parse(json);
  CrossPromoDescriptor descriptor;
  descriptor.Version = versionOf(doc);
  const nlohmann::json& list = doc.at(std::string(kListKey) + kPlatformSuffix);
  if (!list.is_array()) throw std::runtime_error("the app list is not an array");
  descriptor.AppsCount = static_cast<int>(list.size());
  descriptor.Items.reserve(list.size());
  // One bad element throws and rejects the whole list.
  for (const auto& node : list) descriptor.Items.push_back(AppItem::parseItem(node));
  return descriptor;
}
