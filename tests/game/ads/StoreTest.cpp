/*
 * Checks a store whose offers pay out after a set number of finished videos. The fixture saves 700
 * cash and builds two offers, three videos for 500 and two for 1200. The store object stays
 * inactive until a test activates it, which leaves room to change saved values first. After that,
 * videos are played through the fixture's ad card, and results are read from the text objects and
 * the settings.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ads/StoreScript.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using hs::SettingsStore;

class StoreTest : public AdsFixture {
protected:
  void SetUp() override {
    AdsFixture::SetUp();
    SettingsStore::setInt("Cash", 700);
    loadAds();
    loadJson("Store", hs::Json::parse(R"({"objects": [
      {"name": "Store", "active": false, "components": [{"type": "StoreScript",
        "numberOfvideo": [3, 2], "reward": [500, 1200],
        "watchvideoCount": ["/Store/Count0", "/Store/Count1"], "rewardText": ["/Store/Reward0", "/Store/Reward1"],
        "CoinsText": "/Store/Coins", "moneytext": "/Store/Money"}],
       "children": [
        {"name": "Count0", "components": [{"type": "Text"}]}, {"name": "Count1", "components": [{"type": "Text"}]},
        {"name": "Reward0", "components": [{"type": "Text"}]}, {"name": "Reward1", "components": [{"type": "Text"}]},
        {"name": "Coins", "components": [{"type": "Text"}]}, {"name": "Money", "components": [{"type": "Text"}]}]}
    ]})"));
  }
  static std::string text(const std::string& path) {
    return hs::SceneManager::findByPath(path)->getComponent<hs::Text>()->text;
  }
  StoreScript& store() { return *at("/Store")->getComponent<StoreScript>(); }

  // One whole video for an offer, then the next one loads.
  void watch(int offer) {
    store().ShowRewardedAd(offer);
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_NE(card(), nullptr);
    card()->Finish();
    frames(1);
  }
};

TEST_F(StoreTest, OpeningTheStoreShowsCashAndTheFirstOffer) {
  // Saved before the store is activated, so the count shown on opening must come from the
  // settings.
  SettingsStore::setInt("GetWatchVideo0", 2);
  at("/Store")->setActive(true);
  EXPECT_EQ(StoreScript::instance, &store());
  EXPECT_EQ(text("/Store/Coins"), "700");
  EXPECT_EQ(text("/Store/Money"), "700");
  EXPECT_EQ(text("/Store/Count0"), "2 / 3");
  EXPECT_EQ(text("/Store/Reward0"), "500");
  EXPECT_EQ(store().nextvideoNo, 0);
}

TEST_F(StoreTest, TheOfferPaysOnTheThirdVideoAndStartsAgain) {
  at("/Store")->setActive(true);
  watch(0);
  EXPECT_EQ(text("/Store/Count0"), "1 / 3");
  watch(0);
  EXPECT_EQ(cash(), 700);
  EXPECT_EQ(SettingsStore::getInt("GetWatchVideo0", 0), 2);
  watch(0);
  // The third video pays 700 + 500 = 1200; two videos had paid nothing.
  EXPECT_EQ(cash(), 1200);
  EXPECT_EQ(text("/Store/Count0"), "0 / 3");
  // The default of -1 tells a saved 0 from a missing key.
  EXPECT_EQ(SettingsStore::getInt("GetWatchVideo0", -1), 0);
  EXPECT_EQ(text("/Store/Coins"), "1200");
  EXPECT_EQ(text("/Store/Money"), "1200");
  EXPECT_TRUE(hs::Log::contains("Show Rewarded AD : 0"));
}

TEST_F(StoreTest, OffersCountSeparatelyAndSkippedVideosDoNotCount) {
  at("/Store")->setActive(true);
  watch(1);
  store().ShowRewardedAd(0);
  card()->Skip();
  frames(1);
  EXPECT_EQ(SettingsStore::getInt("GetWatchVideo0", 0), 0);
  EXPECT_EQ(text("/Store/Count1"), "1 / 2");
  watch(1);
  // Offer 1 needs two videos and got both: 700 + 1200 = 1900.
  EXPECT_EQ(cash(), 1900);
  EXPECT_EQ(text("/Store/Count1"), "0 / 2");
}

}  // namespace
