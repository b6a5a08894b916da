#pragma once
#include <string>

namespace hs {

// The first ad network's process-wide entry: initialisation with the
// application's identifier and the pause-while-showing switch.
class MobileAds {
public:
  static void initialize(const std::string& appId);
  static bool initialized();
  static const std::string& appId();
  // On iOS the app is paused while a full-screen ad shows; other platforms keep running.
  static void setiOSAppPauseOnBackground(bool pause);
  static bool iOSAppPauseOnBackground();
  static void reset();
};

}  // namespace hs
