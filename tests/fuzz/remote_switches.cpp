// The remote switches as the cache file holds them (the same text a fetch
// stores): read at start, then asked for values.
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/services/RemoteConfig.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quietLog();
  const auto dir = fuzzFolder("remote");
  resetFolder(dir);
  hs::Application::setDataFolder(dir.string());
  std::ofstream(dir / hs::RemoteConfig::kCacheFile, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  hs::RemoteConfig::reset();
  hs::RemoteConfig::start();
  (void)hs::RemoteConfig::getBool("Ads_Status", true);
  (void)hs::RemoteConfig::getBool("BannerAds", false);
  (void)hs::RemoteConfig::values().dump();
  hs::RemoteConfig::reset();
  hs::Log::clearHistory();
  return 0;
}
