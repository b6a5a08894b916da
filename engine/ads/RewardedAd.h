#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/core/Event.h"

namespace hs {

// What a watched rewarded ad grants, as the network reports it.
struct AdReward {
  std::string type = "coins";
  double amount = 1.0;
};

// One rewarded ad of the first ad network: load it, show it once. The reward
// is earned when the video has played to its end; closing comes after.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
  static std::shared_ptr<RewardedAd> create(const std::string& adUnitId);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<std::string> OnAdFailedToShow;
  Event<AdReward> OnUserEarnedReward;
  Event<> OnAdClosed;

  void loadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  bool isLoading() const { return loadId_ != 0; }
  // Shows a loaded ad; anything else ends in OnAdFailedToShow.
  void show();

  const std::string& adUnitId() const { return unitId_; }
  const AdRequest& lastRequest() const { return request_; }

private:
  explicit RewardedAd(std::string adUnitId) : unitId_(std::move(adUnitId)) {}
  void failToShow(const std::string& why);

  std::string unitId_;
  AdRequest request_;
  int loadId_ = 0;
  bool loaded_ = false;
};

}  // namespace hs
