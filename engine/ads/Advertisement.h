#pragma once
#include <functional>
#include <string>

namespace hs {

// The second ad network: two placements, each loaded by the network itself
// after initialisation and again after every show; the game asks whether one
// is ready and shows it with a result callback.
class Advertisement {
public:
  enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
  struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
  };

  static constexpr const char* kDefaultPlacement = "video";  // interstitial
  static constexpr const char* kRewardedPlacement = "rewardedVideo";

  static void Initialize(const std::string& gameId, bool testMode = false);
  static bool isInitialized();
  static bool testMode();
  static const std::string& gameId();

  // True when the placement has an ad loaded. A placement that is neither
  // loaded nor loading starts loading again, so a failed load is retried.
  static bool IsReady(const std::string& placementId = kDefaultPlacement);
  // Whether an ad is loaded, without starting a load (for status readers).
  static bool hasLoaded(const std::string& placementId);
  // Shows the placement; a placement that is not ready reports Failed at once.
  // Throws AdError while another ad is on screen.
  static void Show(const std::string& placementId, ShowOptions options);
  static void Show(const std::string& placementId = kDefaultPlacement);

  static void reset();
};

const char* showResultName(Advertisement::ShowResult result);

}  // namespace hs
