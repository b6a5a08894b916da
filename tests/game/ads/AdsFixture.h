/*
 * Gives each ad test the same starting state and the helpers to build on it. The ad layer keeps
 * its state in statics that outlive a scene, so they are reset both before and after a test. Setup
 * first clears the configuration and then writes the test values; a test changes those values next
 * and calls loadAds() last, because components read the device and the networks as they start. The
 * helpers then look at the card on screen and the stored cash.
 */
#pragma once
#include <string>

#include "engine/ads/AdCard.h"
#include "engine/ads/Advertisement.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/ads/MobileAds.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/services/Ping.h"
#include "engine/services/RemoteConfig.h"
#include "game/ads/AdMob_GP.h"
#include "game/ads/AdsIds_GP.h"
#include "game/ads/Data_GP.h"
#include "game/ads/RewardedAdsController.h"
#include "tests/support/EngineFixture.h"

// A clean ad layer for each test: both local networks answer at once and
// always fill unless a test says otherwise, pings answer as the test says.
class AdsFixture : public hs::test::EngineFixture {
protected:
  // The reset has to come before the values below, since it clears the configuration and stops the
  // simulated pings.
  void SetUp() override {
    EngineFixture::SetUp();
    resetAds();
    hs::Config::set("ads.first.load_delay", "0");
    hs::Config::set("ads.second.load_delay", "0");
    hs::Config::set("ads.first.fill_rate", "1");
    hs::Config::set("ads.second.fill_rate", "1");
    hs::Config::set("ads.rewarded_seconds", "5");
    hs::Config::set("ads.first.interstitial", "test/interstitial");
    hs::Config::set("ads.first.rewarded", "test/rewarded");
    hs::Config::set("ads.first.banner", "test/banner");
    hs::Config::set("ads.first.app_id", "test-app");
    hs::Config::set("ads.second.game_id", "test-game");
    hs::Config::set("ads.first.test_device", "00112233445566778899AABBCCDDEEFF");
    pingAnswersAfter(10);
  }
  // The engine goes down first, so its objects are gone before the ad statics they use are reset.
  void TearDown() override {
    EngineFixture::TearDown();
    resetAds();
  }

  static void resetAds() {
    hs::Config::clear();
    hs::Application::reset();
    hs::LocalAdNetwork::reset();
    hs::Advertisement::reset();
    hs::MobileAds::reset();
    hs::RemoteConfig::reset();
    hs::Ping::stopSimulating();
    AdMob_GP::interstitial = nullptr;
    AdMob_GP::rewardedAd = nullptr;
    AdMob_GP::bannerView = nullptr;
    AdsIds_GP::AdsStatus = false;
    AdsIds_GP::isHuaweiDevice = false;
    Data_GP::AdType = 0;
  }

  // The same answer is given for whatever address is asked. The tests use -1 for a ping that gets
  // no answer.
  static void pingAnswersAfter(int ms) {
    hs::Ping::simulate([ms](const std::string&) { return ms; });
  }

  // The run-long ad objects, as the first scene has them.
  void loadAds(const std::string& deviceModel = "Pixel 7") {
    hs::Config::set("device.model", deviceModel);
    loadJson("Ads", {{"objects", {{{"name", "AdsManager"}, {"prefab", "prefabs/AdsManager"}}}}});
    frames(3);  // start, then the networks' first answers
  }

  static hs::AdCard* card() { return hs::AdCard::showing(); }
  // Gives "none" when no card is up, so a test can compare the name without a null check.
  static std::string showingNetwork() { return card() ? card()->network() : "none"; }
  static int cash() { return hs::SettingsStore::getInt("Cash", 0); }
};
