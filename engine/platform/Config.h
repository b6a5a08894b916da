#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace hs {

using Json = nlohmann::json;

// Deployment values that are not layout (addresses, identifiers, delays, ad
// fill settings): assets/config/<name>.json, overridable one by one for a run.
class Config {
public:
  // Loads assets/config/<name>.json; false (and a log line) when it cannot.
  static bool load(const std::string& name);
  static const std::string& name();
  // NAME=VALUE; VALUE is read as JSON when it parses (numbers, true/false), else as a string.
  static void set(const std::string& key, const std::string& value);
  static void setJson(const std::string& key, const Json& value);
  static bool has(const std::string& key);
  static std::string getString(const std::string& key, const std::string& fallback = "");
  static double getNumber(const std::string& key, double fallback = 0.0);
  static bool getBool(const std::string& key, bool fallback = false);
  static Json all();
  static void clear();
};

}  // namespace hs
