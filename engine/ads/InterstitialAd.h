#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/core/Event.h"

namespace hs {

// One interstitial of the first ad network: load it, show it once, destroy it.
// Events come from the frame loop; none come after destroy().
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
  static std::shared_ptr<InterstitialAd> create(const std::string& adUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;

  void loadAd(const AdRequest& request);
  bool isLoaded() const { return loaded_ && !destroyed_; }
  bool isLoading() const { return loadId_ != 0; }
  // Shows a loaded ad; an ad shows once. Throws AdError while another ad is on screen.
  void show();
  void destroy();
  bool isDestroyed() const { return destroyed_; }

  const std::string& adUnitId() const { return unitId_; }
  const AdRequest& lastRequest() const { return request_; }

private:
  explicit InterstitialAd(std::string adUnitId) : unitId_(std::move(adUnitId)) {}

  std::string unitId_;
  AdRequest request_;
  int loadId_ = 0;
  bool loaded_ = false;
  bool destroyed_ = false;
};

}  // namespace hs
