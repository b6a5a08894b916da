/*
 * Checks test device identifiers and gathers them without duplicates in the builder's own request,
 * which build() copies out.
 */
#include "engine/ads/AdRequest.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace hs {

bool AdRequest::isDeviceId(const std::string& text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

AdRequest::Builder& AdRequest::Builder::addTestDevice(const std::string& deviceId) {
  // A refused identifier does not break the chain: the builder is returned unchanged and later
  // calls still count.
  if (!isDeviceId(deviceId)) {
    Log::error("Ad request: test device identifier is not 32 upper-case hexadecimal characters");
    return *this;
  }
  if (!request_.isTestDevice(deviceId)) request_.add(deviceId);
  return *this;
}

bool AdRequest::isTestDevice(const std::string& deviceId) const {
  return std::find(testDevices_.begin(), testDevices_.end(), deviceId) != testDevices_.end();
}

}  // namespace hs
