#pragma once
#include <string>
#include <vector>

namespace hs {

// What an ad load asks the first ad network for. Requests that name the
// device as a test device are answered with test ads only.
class AdRequest {
public:
  class Builder;

  const std::vector<std::string>& testDevices() const { return testDevices_; }
  bool isTestDevice(const std::string& deviceId) const;

  // A device identifier is 32 upper-case hexadecimal characters.
  static bool isDeviceId(const std::string& text);

private:
  friend class Builder;
  void add(const std::string& deviceId) { testDevices_.push_back(deviceId); }
  std::vector<std::string> testDevices_;
};

class AdRequest::Builder {
public:
  // Identifiers of another form are left out (and logged), since the network
  // would ignore them anyway.
  Builder& addTestDevice(const std::string& deviceId);
  AdRequest build() const { return request_; }

private:
  AdRequest request_;
};

}  // namespace hs
