/*
 * Settles the ad setup at start-up and hands it on. awake merges the layout's identifiers with the
 * configuration, copies them into AdMob_GP's statics and initialises the second network; start
 * then works out whether the device is one the first network leaves out. The switches are static,
 * so other ad code reads them without holding this component.
 */
#include "game/ads/AdsIds_GP.h"

#include <algorithm>
#include <cctype>

#include "engine/ads/Advertisement.h"
#include "engine/core/Describe.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/services/RemoteConfig.h"
#include "game/ads/AdMob_GP.h"

namespace {

// A configuration value replaces the layout's identifier; an absent one keeps it.
void fromConfig(std::string& field, const char* key) { field = hs::Config::getString(key, field); }

std::string lowerCase(std::string s) {
  // std::tolower is undefined for negative values, which a plain char can hold for bytes above
  // 127; taking the character as unsigned char avoids that.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

bool AdsIds_GP::isBannerAdsOn() { return hs::RemoteConfig::getBool("BannerAds", false); }

bool AdsIds_GP::isExcludedModel(const std::string& model) {
  std::string m = lowerCase(model);
  return m.find("huawei") != std::string::npos || m.find("honor") != std::string::npos;
}

void AdsIds_GP::readConfiguration() {
  fromConfig(adAppId, "ads.first.app_id");
  fromConfig(adMobBanner, "ads.first.banner");
  fromConfig(adMobInterstitial, "ads.first.interstitial");
  fromConfig(adMobRewarded, "ads.first.rewarded");
  fromConfig(adMobNative, "ads.first.native");
  fromConfig(unityAdsId, "ads.second.game_id");
}

void AdsIds_GP::awake() {
  hs::RemoteConfig::start();
  // Without a network the switch is not read and AdsStatus keeps its value, false at launch, so
  // AdMob_GP::start requests no early interstitial. With one, it is true unless the remote value
  // says otherwise.
  if (hs::Application::internetReachability() != hs::Application::Reachability::NotReachable)
    AdsStatus = hs::RemoteConfig::getBool("Ads_Status", true);
  // Has to come before the copies below, or AdMob_GP would receive the layout's identifiers
  // instead of the configured ones.
  readConfiguration();
  AdMob_GP::bannerPosition = bannerPosition;
  AdMob_GP::bannerSize = bannerSize;
  AdMob_GP::rewardedAdID = adMobRewarded;
  AdMob_GP::interstitialID = adMobInterstitial;
  AdMob_GP::bannerID = adMobBanner;
  AdMob_GP::appId = adAppId;
  nativeAdID = adMobNative;
  hs::Advertisement::Initialize(unityAdsId, false);
}

void AdsIds_GP::start() {
  deviceModel = lowerCase(hs::Application::deviceModel());
  // isExcludedModel lowers its argument itself, so it gives the same answer for a raw model string
  // as for the stored lower-case one.
  isHuaweiDevice = isExcludedModel(deviceModel);
}

namespace {
const bool registered = hs::describe<AdsIds_GP>("AdsIds_GP")
                            .field("bannerPosition", &AdsIds_GP::bannerPosition)
                            .field("bannerSize", &AdsIds_GP::bannerSize)
                            .field("adAppId", &AdsIds_GP::adAppId)
                            .field("adMobBanner", &AdsIds_GP::adMobBanner)
                            .field("adMobInterstitial", &AdsIds_GP::adMobInterstitial)
                            .field("adMobRewarded", &AdsIds_GP::adMobRewarded)
                            .field("adMobNative", &AdsIds_GP::adMobNative)
                            .field("unityAdsId", &AdsIds_GP::unityAdsId)
                            .field("deviceModel", &AdsIds_GP::deviceModel)
                            .staticValue("AdsStatus", &AdsIds_GP::AdsStatus)
                            .staticValue("isHuaweiDevice", &AdsIds_GP::isHuaweiDevice)
                            .staticValue("nativeAdID", &AdsIds_GP::nativeAdID)
                            .done();
}
