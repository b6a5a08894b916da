#include <gtest/gtest.h>

#include "engine/ads/MobileAds.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/MissionBanner_GP.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using hs::LocalAdNetwork;

// Loading at start already makes requests, so tests take this count first and compare the
// difference.
int firstRequests() { return LocalAdNetwork::requestsMade(LocalAdNetwork::kFirst); }

class AdMobTest : public AdsFixture {};

TEST_F(AdMobTest, StartInitialisesTheNetworkAndLoadsAnInterstitialAndARewardedAd) {
  loadAds();
  EXPECT_TRUE(hs::MobileAds::initialized());
  EXPECT_EQ(hs::MobileAds::appId(), "test-app");
  EXPECT_TRUE(hs::MobileAds::iOSAppPauseOnBackground());
  ASSERT_TRUE(AdMob_GP::interstitial && AdMob_GP::rewardedAd);
  EXPECT_TRUE(AdMob_GP::interstitial->isLoaded());
  EXPECT_TRUE(AdMob_GP::rewardedAd->IsLoaded());
  EXPECT_EQ(AdMob_GP::interstitial->adUnitId(), "test/interstitial");
  EXPECT_TRUE(AdMob_GP::interstitial->lastRequest().isTestDevice("00112233445566778899AABBCCDDEEFF"));
  EXPECT_TRUE(AdMob_GP::rewardedAd->lastRequest().isTestDevice("00112233445566778899AABBCCDDEEFF"));
}

TEST_F(AdMobTest, WithAdsSwitchedOffRemotelyNoInterstitialIsPreloaded) {
  // Set before loadAds() because the preload under test happens there. The switch holds back the
  // interstitial, while the rewarded ad is still loaded.
  hs::RemoteConfig::setOverride("Ads_Status", false);
  loadAds();
  EXPECT_FALSE(AdsIds_GP::AdsStatus);
  EXPECT_EQ(AdMob_GP::interstitial, nullptr);
  EXPECT_TRUE(AdMob_GP::rewardedAd && AdMob_GP::rewardedAd->IsLoaded());
}

TEST_F(AdMobTest, TwoReadyChecksWhileNothingLoadedEachReplaceTheLoadingInterstitial) {
  // A delay of 5 seconds keeps the ad in its loading state during the checks below, as no time
  // passes between them.
  hs::Config::set("ads.first.load_delay", "5");
  loadAds();
  auto a = AdMob_GP::interstitial;
  ASSERT_TRUE(a && a->isLoading());
  int requests = firstRequests();
  // Asking is not a pure query: when nothing is loaded, the check destroys the pending ad and
  // requests another, so two checks cost two requests. Calling it repeatedly during a load
  // therefore restarts the load.
  EXPECT_FALSE(AdMob_GP::IsInterstitialReady());
  auto b = AdMob_GP::interstitial;
  EXPECT_FALSE(AdMob_GP::IsInterstitialReady());
  auto c = AdMob_GP::interstitial;
  EXPECT_EQ(firstRequests(), requests + 2);
  EXPECT_TRUE(a->isDestroyed());
  EXPECT_TRUE(b->isDestroyed());
  EXPECT_NE(b, a);
  EXPECT_NE(c, b);
  EXPECT_TRUE(c->isLoading());
  // Just past the 5 second delay the last ad is ready, while the destroyed one stays unloaded even
  // though its own delay has passed too.
  step(5.1);
  EXPECT_TRUE(c->isLoaded());
  EXPECT_FALSE(a->isLoaded());
  // Once an ad is loaded, the check leaves it in place, so the request count stays where it was.
  EXPECT_TRUE(AdMob_GP::IsInterstitialReady());
  EXPECT_EQ(firstRequests(), requests + 2);
}

TEST_F(AdMobTest, ShowingAnInterstitialRequestsTheNextAtOnce) {
  loadAds();
  auto shown = AdMob_GP::interstitial;
  AdMob_GP::ShowInterstitial();
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->unitId(), "test/interstitial");
  // The static member already points to the next ad while the card of the previous one is still on
  // screen, so code that needs the ad being shown must have kept its own handle.
  EXPECT_NE(AdMob_GP::interstitial, shown);
  EXPECT_TRUE(AdMob_GP::interstitial->isLoading());
  card()->Close();
  frames(1);
  EXPECT_TRUE(AdMob_GP::IsInterstitialReady());
}

TEST_F(AdMobTest, ARewardedAdIsReplacedAfterItClosesAndWhenAShowComesTooEarly) {
  hs::Config::set("ads.first.load_delay", "1");
  loadAds();
  auto loading = AdMob_GP::rewardedAd;
  AdMob_GP::ShowRewardedAdmob();  // not loaded yet: load a new one instead
  EXPECT_EQ(card(), nullptr);
  EXPECT_NE(AdMob_GP::rewardedAd, loading);
  step(1.1);
  auto loaded = AdMob_GP::rewardedAd;
  ASSERT_TRUE(loaded->IsLoaded());
  AdMob_GP::ShowRewardedAdmob();
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(AdMob_GP::rewardedAd, loaded);  // kept until it closes
  card()->Skip();
  // No frame runs between the skip and this check, so the replacement is requested during the
  // close itself. It still needs the one second load delay before it can be shown.
  EXPECT_NE(AdMob_GP::rewardedAd, loaded);
  step(1.1);
  EXPECT_TRUE(AdMob_GP::rewardedAd->IsLoaded());
}

TEST_F(AdMobTest, BannersFollowTheRemoteSwitchAtEveryCall) {
  loadAds();
  AdMob_GP::RequestBanner();
  EXPECT_EQ(AdMob_GP::bannerView, nullptr);  // "BannerAds" is off by default

  hs::RemoteConfig::setOverride("BannerAds", true);
  AdMob_GP::RequestBanner();
  frames(1);
  auto banner = AdMob_GP::bannerView;
  ASSERT_TRUE(banner && banner->isVisible());
  ASSERT_NE(banner->strip(), nullptr);

  hs::RemoteConfig::setOverride("BannerAds", false);
  // With the switch off, hiding and destroying are ignored just like requesting. A banner that is
  // already up therefore stays visible until the switch is on again and the call is repeated.
  AdMob_GP::HideBanner();
  AdMob_GP::DestroyBanner();
  EXPECT_EQ(AdMob_GP::bannerView, banner);
  EXPECT_TRUE(banner->isVisible());
  EXPECT_FALSE(banner->isDestroyed());

  hs::RemoteConfig::setOverride("BannerAds", true);
  AdMob_GP::HideBanner();
  EXPECT_FALSE(banner->isVisible());
  EXPECT_FALSE(banner->strip()->activeSelf());
  AdMob_GP::DestroyBanner();
  // The view and its strip are checked after one more frame; the handle kept in `banner` still
  // answers that it was destroyed.
  frames(1);
  EXPECT_EQ(AdMob_GP::bannerView, nullptr);
  EXPECT_TRUE(banner->isDestroyed());
  EXPECT_EQ(banner->strip(), nullptr);
}

TEST_F(AdMobTest, ANewBannerRequestReplacesTheOldBanner) {
  hs::RemoteConfig::setOverride("BannerAds", true);
  loadAds();
  AdMob_GP::RequestBanner();
  frames(1);
  auto first = AdMob_GP::bannerView;
  AdMob_GP::RequestBanner();
  frames(1);
  EXPECT_TRUE(first->isDestroyed());
  EXPECT_TRUE(AdMob_GP::bannerView->isVisible());
  int strips = 0;
  // The comparison adds 0 or 1 per root object. Exactly one match shows that the replaced banner
  // took its strip along and did not leave it in the persistent scene.
  for (auto& root : hs::SceneManager::persistentScene().roots()) strips += root->name == "AdBanner";
  EXPECT_EQ(strips, 1);
}

TEST_F(AdMobTest, TheMissionShowsABannerWhileItsControllerIsOnExceptOnExcludedDevices) {
  hs::RemoteConfig::setOverride("BannerAds", true);
  for (auto [model, expected] : {std::pair{"Pixel 7", true}, {"HONOR 70", false}}) {
    // The fixture has already been set up once, so each round tears it down and builds it afresh
    // for its device model. The last SetUp() is matched by GoogleTest's own TearDown().
    TearDown();
    SetUp();
    hs::RemoteConfig::setOverride("BannerAds", true);
    loadAds(model);
    loadJson("Mission", {{"objects", {{{"name", "Controller"}, {"components", {{{"type", "MissionBanner_GP"}}}}}}}});
    frames(1);
    EXPECT_EQ(AdMob_GP::bannerView != nullptr, expected) << model;
    // Switching the controller's object off must remove the banner at once, with no frame in
    // between. For the excluded model there was none to begin with.
    at("/Controller")->setActive(false);
    EXPECT_EQ(AdMob_GP::bannerView, nullptr) << model;
  }
}

TEST_F(AdMobTest, LayoutNamesMapOntoTheNetworksPositionsAndSizes) {
  using P = BannerPosition;
  using A = hs::AdPosition;
  // The layout's enums and the network's are separate types, so the mapping is spelled out value
  // by value, not assumed from matching order.
  const std::pair<P, A> positions[] = {{P::Bottom, A::Bottom},         {P::Top, A::Top},
                                       {P::TopLeft, A::TopLeft},       {P::TopRight, A::TopRight},
                                       {P::BottomLeft, A::BottomLeft}, {P::BottomRight, A::BottomRight},
                                       {P::Center, A::Center}};
  for (auto [from, to] : positions) EXPECT_EQ(AdMob_GP::toAdPosition(from), to);
  using S = BannerSize;
  const std::pair<S, hs::AdSize> sizes[] = {{S::Banner, hs::AdSize::banner()},
                                            {S::SmartBanner, hs::AdSize::smartBanner()},
                                            {S::MediumRectangle, hs::AdSize::mediumRectangle()},
                                            {S::IABBanner, hs::AdSize::iabBanner()},
                                            {S::Leaderboard, hs::AdSize::leaderboard()}};
  for (auto [from, to] : sizes) EXPECT_EQ(AdMob_GP::toAdSize(from), to) << to.name();
}

TEST_F(AdMobTest, TheAdaptiveBannerSpansTheSafeAreaOrTheWholeScreenInDensityPixels) {
  hs::Config::set("device.pixel_scale", "2");
  hs::Application::setScreenSize({2400, 1080});
  hs::Application::setSafeArea({0, 0, 0, 0});  // none reported
  // An empty safe area falls back to the whole screen: 2400 pixels at scale 2 give 1200.
  EXPECT_EQ(AdMob_GP::adaptiveWidth(), 1200);
  hs::AdSize wide = AdMob_GP::toAdSize(BannerSize::Adaptive);
  EXPECT_EQ(wide.kind, hs::AdSize::Kind::AnchoredAdaptive);
  EXPECT_EQ(wide.width, 1200);
  EXPECT_EQ(wide, hs::AdSize::anchoredAdaptive(hs::ScreenOrientation::Landscape, 1200));

  hs::Application::setSafeArea({120, 0, 2160, 1080});  // a notch on the left
  // The safe area's width is now used in place of the screen's: 2160 / 2 = 1080.
  EXPECT_EQ(AdMob_GP::adaptiveWidth(), 1080);

  hs::Application::setScreenSize({1080, 2400});
  hs::Application::setSafeArea({0, 0, 0, 0});
  // The screen is now taller than wide, so the orientation becomes portrait and the width is 1080
  // / 2 = 540.
  EXPECT_EQ(AdMob_GP::toAdSize(BannerSize::Adaptive),
            hs::AdSize::anchoredAdaptive(hs::ScreenOrientation::Portrait, 540));
}

TEST_F(AdMobTest, TheBannerStripSitsWhereTheLayoutAsks) {
  hs::RemoteConfig::setOverride("BannerAds", true);
  loadAds();
  // Position and size are set after loadAds() and before the request, which is when the banner is
  // built from them.
  AdMob_GP::adPosition = hs::AdPosition::TopRight;
  AdMob_GP::adSize = hs::AdSize::leaderboard();
  AdMob_GP::RequestBanner();
  frames(1);
  auto* rt = AdMob_GP::bannerView->strip()->find("Banner")->getComponent<hs::RectTransform>();
  // Anchor and pivot share the same corner, so the strip sits flush in it. For the top right that
  // is (1, 0), which means y counts from the top here.
  EXPECT_EQ(rt->anchorMin, glm::vec2(1, 0));
  EXPECT_EQ(rt->pivot, glm::vec2(1, 0));
  EXPECT_EQ(rt->sizeDelta, glm::vec2(728, 90));
}

TEST_F(AdMobTest, AnExcludedDeviceNeverAsksTheFirstNetwork) {
  loadAds("HUAWEI P30");
  // The baseline is taken after start. None of the calls below may raise it, including the ready
  // check, which on other devices requests an ad when none is loaded.
  int requests = firstRequests();
  hs::RemoteConfig::setOverride("BannerAds", true);
  AdMob_GP::RequestInterstitial();
  AdMob_GP::CreateAndLoadRewardedAd();
  AdMob_GP::RequestBanner();
  EXPECT_FALSE(AdMob_GP::IsInterstitialReady());
  EXPECT_EQ(firstRequests(), requests);
  EXPECT_EQ(AdMob_GP::interstitial, nullptr);
  EXPECT_EQ(AdMob_GP::bannerView, nullptr);
}

}  // namespace
