/*
 * Keeps the first network's start-up settings in one process-wide record, created on first use and
 * read through plain accessors.
 */
#include "engine/ads/MobileAds.h"

#include "engine/platform/Log.h"

namespace hs {
namespace {

struct State {
  bool initialized = false;
  bool pauseOnBackground = false;
  std::string appId;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void MobileAds::initialize(const std::string& appId) {
  // An empty identifier is logged but still stored, and initialized() becomes true either way.
  if (appId.empty()) Log::error("Ad network initialised without an application identifier");
  state().appId = appId;
  state().initialized = true;
}

bool MobileAds::initialized() { return state().initialized; }
const std::string& MobileAds::appId() { return state().appId; }
void MobileAds::setiOSAppPauseOnBackground(bool pause) { state().pauseOnBackground = pause; }
bool MobileAds::iOSAppPauseOnBackground() { return state().pauseOnBackground; }
// A fresh State puts every field back to its default.
void MobileAds::reset() { state() = State{}; }

}  // namespace hs
