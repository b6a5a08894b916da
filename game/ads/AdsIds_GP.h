#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/ads/BannerOptions.h"

// The ad configuration, present from the first scene: the ad identifiers, the
// remote switches that turn ads on and off, and the brand family of devices
// on which the first ad network is not used at all.
class AdsIds_GP : public hs::Component {
public:
  static inline bool AdsStatus = false;
  static inline bool isHuaweiDevice = false;
  // The first network's native-ad unit, kept for a native-ad component.
  static inline std::string nativeAdID;

  BannerPosition bannerPosition = BannerPosition::Bottom;
  BannerSize bannerSize = BannerSize::Banner;
  std::string adAppId, adMobBanner, adMobInterstitial, adMobRewarded, adMobNative;
  std::string unityAdsId;
  std::string deviceModel;

  void awake() override;
  void start() override;

  // The remote "BannerAds" switch, read anew at every call (default false).
  static bool isBannerAdsOn();
  // "huawei" or "honor" anywhere in the model string, in any letter case.
  static bool isExcludedModel(const std::string& model);

private:
  void readConfiguration();
};
