#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace hs {

// Remote switches: a JSON object of values fetched from a configured address
// ("remote_config.url") once a run. The last good values are kept in the data
// folder, so a run without a network starts with them; until a fetch has
// answered the cached values (or the caller's defaults) apply. Values set from
// the console override both for the run.
class RemoteConfig {
public:
  static constexpr const char* kCacheFile = "remote_config.json";

  // Reads the cache and starts the fetch of the configured address; later
  // calls in the same run do nothing. No address, no fetch; an address
  // without a scheme is a file under the assets folder.
  static void start();
  // Starts a fetch of `url` now (a running one is dropped).
  static void fetch(const std::string& url);
  static bool fetching();
  // Applies a fetch that has ended; the frame loop calls it while one runs.
  static void poll();

  static bool has(const std::string& key);
  // true/false, or a number (non-zero is true); anything else is the fallback.
  static bool getBool(const std::string& key, bool fallback);
  // The values in force: fetched or cached, then the overrides on top.
  static nlohmann::json values();
  // Where the values came from: "defaults", "cache" or "fetched".
  static const std::string& source();
  static const std::string& lastError();

  static void setOverride(const std::string& key, const nlohmann::json& value);
  static void clearOverride(const std::string& key);
  static void clearOverrides();

  static std::string cachePath();  // "" without a data folder
  static void reset();             // forgets values, overrides and a running fetch (tests)
};

}  // namespace hs
