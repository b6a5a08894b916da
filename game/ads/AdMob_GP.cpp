/*
 * Runs the first ad network through static state: one banner, one interstitial and one rewarded
 * ad, held in shared pointers. AdsIds_GP::awake writes the identifiers and banner options, so it
 * has to run before start here passes them on. Each request creates a new ad object, hooks up its
 * events and then loads it. Close and failed-show events lead back to the request functions, so a
 * used ad is followed by a new load, and an earned reward leaves through Data_GP.
 */
#include "game/ads/AdMob_GP.h"

#include "engine/ads/MobileAds.h"
#include "engine/core/Describe.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/platform/Log.h"
#include "game/ads/AdsIds_GP.h"
#include "game/ads/Data_GP.h"

namespace {

void logLoadFailure(const std::string& what, const std::string& error) {
  hs::Log::info(what + " failed to load: " + error);
}

}  // namespace

// Tested by the request functions, so on such a device no ad object is created and the three
// pointers stay null.
bool AdMob_GP::excluded() { return AdsIds_GP::isHuaweiDevice; }

void AdMob_GP::awake() {
  // A later wrapper leaves instance alone and is not kept across scenes; start then returns at
  // once for it, so it does not initialise the network again.
  if (instance) return;
  instance = this;
  hs::SceneManager::dontDestroyOnLoad(gameObject());
}

void AdMob_GP::onDestroy() {
  // Only the registered wrapper clears the pointer; a duplicate that goes away with its scene must
  // not unregister the running one.
  if (instance == this) instance = nullptr;
}

void AdMob_GP::start() {
  if (instance != this) return;
  hs::MobileAds::setiOSAppPauseOnBackground(true);
  hs::MobileAds::initialize(appId);
  // Position and size are converted once and stored. RequestBanner reads the stored values, so
  // changing bannerPosition or bannerSize after this has no effect on later banners.
  adPosition = toAdPosition(bannerPosition);
  adSize = toAdSize(bannerSize);
  // AdsStatus decides only about this early interstitial; the rewarded ad below is requested
  // whatever it says.
  if (AdsIds_GP::AdsStatus) RequestInterstitial();
  CreateAndLoadRewardedAd();
}

hs::AdPosition AdMob_GP::toAdPosition(BannerPosition position) {
  switch (position) {
    case BannerPosition::Bottom:
      return hs::AdPosition::Bottom;
    case BannerPosition::Top:
      return hs::AdPosition::Top;
    case BannerPosition::TopLeft:
      return hs::AdPosition::TopLeft;
    case BannerPosition::TopRight:
      return hs::AdPosition::TopRight;
    case BannerPosition::BottomLeft:
      return hs::AdPosition::BottomLeft;
    case BannerPosition::BottomRight:
      return hs::AdPosition::BottomRight;
    case BannerPosition::Center:
      return hs::AdPosition::Center;
  }
  // Every enumerator has returned above, so only a number outside the enum gets here.
  return hs::AdPosition::Bottom;
}

int AdMob_GP::adaptiveWidth() {
  glm::vec4 safe = hs::Application::safeArea();
  float width = safe.z > 0.0f ? safe.z : hs::Application::screenSize().x;
  double scale = hs::Config::getNumber("device.pixel_scale", 1.0);
  // A zero scale would divide by zero and a negative one would give a negative width, so both
  // count as 1.
  if (scale <= 0.0) scale = 1.0;
  // The fraction is cut off: 1080 pixels at a scale of 2.625 give 411.4, so 411.
  return static_cast<int>(width / scale);
}

hs::AdSize AdMob_GP::toAdSize(BannerSize size) {
  switch (size) {
    case BannerSize::Banner:
      return hs::AdSize::banner();
    case BannerSize::SmartBanner:
      return hs::AdSize::smartBanner();
    case BannerSize::MediumRectangle:
      return hs::AdSize::mediumRectangle();
    case BannerSize::IABBanner:
      return hs::AdSize::iabBanner();
    case BannerSize::Leaderboard:
      return hs::AdSize::leaderboard();
    case BannerSize::Adaptive: {
      // A square screen counts as landscape. The screen is read at this call and start keeps the
      // result, so turning the device later does not change the size.
      glm::vec2 screen = hs::Application::screenSize();
      auto orientation = screen.x >= screen.y ? hs::ScreenOrientation::Landscape : hs::ScreenOrientation::Portrait;
      return hs::AdSize::anchoredAdaptive(orientation, adaptiveWidth());
    }
  }
  return hs::AdSize::banner();
}

hs::AdRequest AdMob_GP::CreateAdRequest() {
  return hs::AdRequest::Builder().addTestDevice(hs::Config::getString("ads.first.test_device", "")).build();
}

void AdMob_GP::RequestBanner() {
  // Both tests come before the old banner is touched, so a refused request leaves an existing
  // banner as it was.
  if (!AdsIds_GP::isBannerAdsOn() || excluded()) return;
  if (bannerView) bannerView->destroy();
  bannerView = hs::BannerView::create(bannerID, adSize, adPosition);
  bannerView->OnAdFailedToLoad.add([](const std::string& e) { logLoadFailure("Banner", e); });
  bannerView->loadAd(CreateAdRequest());
}

void AdMob_GP::RequestInterstitial() {
  if (excluded()) return;
  if (interstitial) interstitial->destroy();
  interstitial = hs::InterstitialAd::create(interstitialID);
  // Events are hooked up before loadAd, so that a failure reported early still finds its handler.
  interstitial->OnAdFailedToLoad.add([](const std::string& e) { logLoadFailure("Interstitial", e); });
  interstitial->OnAdClosed.add(HandleOnAdClosed);
  interstitial->loadAd(CreateAdRequest());
}

// The question has a side effect: a "no" replaces the held interstitial with a newly requested
// one. Ask when an ad is wanted, not every frame, or each call would start the load over.
bool AdMob_GP::IsInterstitialReady() {
  if (interstitial && interstitial->isLoaded()) return true;
  RequestInterstitial();
  return false;
}

void AdMob_GP::ShowInterstitial() {
  // Keep the shown ad alive until its show call returns: requesting the next
  // one replaces it.
  auto shown = interstitial;
  // Readiness is not tested here; callers ask IsInterstitialReady first. With no interstitial
  // held, the call only requests one.
  if (shown) shown->show();
  RequestInterstitial();
}

void AdMob_GP::HideBanner() {
  if (AdsIds_GP::isBannerAdsOn() && bannerView) bannerView->hide();
}

void AdMob_GP::DestroyBanner() {
  if (!AdsIds_GP::isBannerAdsOn() || !bannerView) return;
  bannerView->destroy();
  // Clearing the pointer makes a second call do nothing and lets RequestBanner start without an
  // old banner to destroy.
  bannerView = nullptr;
}

void AdMob_GP::ShowRewardedAdmob() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    // The copy holds the ad while show runs: a close or failed-show event raised inside it
    // replaces rewardedAd, which could otherwise drop the last reference to the object still
    // executing.
    auto shown = rewardedAd;
    shown->show();
  } else {
    // Nothing is shown on this path; the call only starts a load, and the player has to ask again.
    CreateAndLoadRewardedAd();
  }
}

void AdMob_GP::CreateAndLoadRewardedAd() {
  if (excluded()) return;
  rewardedAd = hs::RewardedAd::create(rewardedAdID);
  rewardedAd->OnAdFailedToLoad.add([](const std::string& e) { logLoadFailure("Rewarded ad", e); });
  rewardedAd->OnAdFailedToShow.add(HandleRewardedAdFailedToShow);
  rewardedAd->OnUserEarnedReward.add(HandleUserEarnedReward);
  rewardedAd->OnAdClosed.add(HandleRewardedAdClosed);
  rewardedAd->loadAd(CreateAdRequest());
}

void AdMob_GP::HandleOnAdClosed() { RequestInterstitial(); }
void AdMob_GP::HandleRewardedAdClosed() { CreateAndLoadRewardedAd(); }

// A shown ad is used up even when its show failed: without a new one every
// video button would stay dead for the rest of the run.
void AdMob_GP::HandleRewardedAdFailedToShow(const std::string& error) {
  hs::Log::info("Rewarded ad failed to show: " + error);
  CreateAndLoadRewardedAd();
}
// The amount and type sent by the network are ignored; what the player receives depends only on
// the code in Data_GP::AdType.
void AdMob_GP::HandleUserEarnedReward(const hs::AdReward&) { Data_GP::RewardedAdWatched(); }

namespace {
const bool registered = hs::describe<AdMob_GP>("AdMob_GP")
                            .staticValue("bannerID", &AdMob_GP::bannerID)
                            .staticValue("interstitialID", &AdMob_GP::interstitialID)
                            .staticValue("rewardedAdID", &AdMob_GP::rewardedAdID)
                            .staticValue("appId", &AdMob_GP::appId)
                            .staticValue("bannerSize", &AdMob_GP::bannerSize)
                            .staticValue("bannerPosition", &AdMob_GP::bannerPosition)
                            .staticValue("count", &AdMob_GP::count)
                            .staticValue("outputMessage", &AdMob_GP::outputMessage)
                            .done();
}
