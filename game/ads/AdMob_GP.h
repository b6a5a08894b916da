#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Component.h"
#include "game/ads/BannerOptions.h"

// The first ad network as the game uses it: initialises the network, keeps at
// most one interstitial, one rewarded ad and one banner, reloads each after
// use and hands an earned reward to the reward dispatcher. Lives on an object
// that survives scene loads; the first wrapper is the one that runs.
class AdMob_GP : public hs::Component {
public:
  static inline AdMob_GP* instance = nullptr;

  static inline std::shared_ptr<hs::BannerView> bannerView;
  static inline std::shared_ptr<hs::InterstitialAd> interstitial;
  static inline std::shared_ptr<hs::RewardedAd> rewardedAd;

  static inline std::string bannerID, interstitialID, rewardedAdID, appId;
  static inline BannerSize bannerSize = BannerSize::Banner;
  static inline BannerPosition bannerPosition = BannerPosition::Bottom;
  static inline hs::AdSize adSize = hs::AdSize::banner();
  static inline hs::AdPosition adPosition = hs::AdPosition::Bottom;
  static inline int count = 0;
  static inline std::string outputMessage;

  void awake() override;
  void start() override;
  void onDestroy() override;

  static void RequestBanner();
  static void RequestInterstitial();
  static hs::AdRequest CreateAdRequest();
  static bool IsInterstitialReady();
  static void ShowInterstitial();
  static void HideBanner();
  static void DestroyBanner();
  static void ShowRewardedAdmob();
  static void CreateAndLoadRewardedAd();

  // The layout's names mapped onto the network's values.
  static hs::AdPosition toAdPosition(BannerPosition position);
  static hs::AdSize toAdSize(BannerSize size);
  // The adaptive banner's width in density-independent pixels: the safe
  // area's width when it has one, else the screen's, over the pixel scale.
  static int adaptiveWidth();

  // The events that act; the network's other events need nothing.
  static void HandleOnAdClosed();
  static void HandleRewardedAdClosed();
  static void HandleRewardedAdFailedToShow(const std::string& error);
  static void HandleUserEarnedReward(const hs::AdReward& reward);

private:
  static bool excluded();
};
