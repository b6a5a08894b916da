/*
 * Checks how the ad settings are put together from the remote switches, the configuration and the
 * scene layout. The table test rebuilds the whole fixture for each row, because the status is
 * worked out while the ad objects load; the banner switch is asked directly and needs no scene.
 */
#include <gtest/gtest.h>

#include "tests/game/ads/AdsFixture.h"

namespace {

class AdsIdsTest : public AdsFixture {};

TEST_F(AdsIdsTest, AdsStatusFollowsTheRemoteSwitchOnlyWithANetwork) {
  const struct {
    const char* reachability;
    const char* remote;  // "" leaves the switch unset
    bool expected;
  } cases[] = {{"local", "", true},
               {"carrier", "", true},
               {"local", "false", false},
               {"none", "true", false},
               {"none", "", false}};
  // TearDown() and SetUp() run by hand for each row, and the row's settings must follow SetUp(),
  // which clears the configuration. The "none" rows show that a missing network wins even over a
  // switch set to true.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.reachability) + " / " + c.remote);
    TearDown();
    SetUp();
    hs::Config::set("network.reachability", c.reachability);
    if (*c.remote) hs::RemoteConfig::setOverride("Ads_Status", std::string(c.remote) == "true");
    loadAds();
    EXPECT_EQ(AdsIds_GP::AdsStatus, c.expected);
  }
}

TEST_F(AdsIdsTest, IdentifiersComeFromTheConfigurationOrElseTheLayout) {
  loadJson("Ads", hs::Json::parse(R"({"objects": [{"name": "AdsManager", "components": [
      {"type": "AdsIds_GP", "adMobInterstitial": "layout/interstitial", "adMobNative": "layout/native",
       "bannerPosition": 1, "bannerSize": 2},
      {"type": "AdMob_GP"}]}]})"));
  // These values are in place right after loading, before a frame has run. The configured
  // "test/interstitial" wins over "layout/interstitial", and the numbers 1 and 2 have become enum
  // values.
  EXPECT_EQ(AdMob_GP::interstitialID, "test/interstitial");
  EXPECT_EQ(AdMob_GP::rewardedAdID, "test/rewarded");
  EXPECT_EQ(AdMob_GP::bannerID, "test/banner");
  EXPECT_EQ(AdMob_GP::appId, "test-app");
  EXPECT_EQ(AdsIds_GP::nativeAdID, "layout/native");  // no configuration value for it
  EXPECT_EQ(AdMob_GP::bannerPosition, BannerPosition::Top);
  EXPECT_EQ(AdMob_GP::bannerSize, BannerSize::MediumRectangle);
  // The engine's own position and size are filled in only once a frame has run.
  frames(1);
  EXPECT_EQ(AdMob_GP::adPosition, hs::AdPosition::Top);
  EXPECT_EQ(AdMob_GP::adSize, hs::AdSize::mediumRectangle());
}

TEST_F(AdsIdsTest, TheBannerSwitchIsReadAnewAtEveryCall) {
  EXPECT_FALSE(AdsIds_GP::isBannerAdsOn());
  hs::RemoteConfig::setOverride("BannerAds", true);
  EXPECT_TRUE(AdsIds_GP::isBannerAdsOn());
  hs::RemoteConfig::setOverride("BannerAds", false);
  EXPECT_FALSE(AdsIds_GP::isBannerAdsOn());
}

}  // namespace
