#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/Ping.h"

// Tells whether the internet can really be reached, not only whether the
// device has a network: one ICMP echo to a fixed address, answered through a
// callback with whether the reply came quickly enough. Lives on an object that
// survives scene loads; the first checker created is the instance.
class CheckInternetPing_GP : public hs::Component {
public:
  using Callback = std::function<void(bool reached, const hs::Ping& ping)>;
  static constexpr int kFastEnoughMs = 120;

  static inline CheckInternetPing_GP* instance = nullptr;

  float timeOut = 1.0f;   // seconds
  float tempTime = 0.0f;  // seconds waited so far; shared by every running check
  bool busy = false;

  void awake() override;
  void onDestroy() override;

  // Pings the default address; ignored entirely (no callback) while a check runs.
  void CheckInternetConnection(Callback action);
  // Pings `ip`, whatever else runs.
  void CheckPing(const std::string& ip, Callback action);
  void PingFinished(const hs::Ping& p, const Callback& action);

  // The configured address ("ads.ping_address"); this machine when none is set.
  static std::string defaultAddress();

private:
  hs::Routine PingRoutine(std::string ip, Callback action);
};
