/*
 * Checks that each button of the offer panel asks for a rewarded video with the right reward code.
 * A click runs the panel's operation with the button's argument, the panel puts the code into the
 * shared ad type, and a finished card pays by that code. Because the ad type is static, the tests
 * also make sure that an old code does not leak into a new video.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/ads/RewardOfferPanel.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

class RewardOfferPanelTest : public AdsFixture {
protected:
  void SetUp() override {
    AdsFixture::SetUp();
    loadAds();
    // "Plain" passes no argument and "Cash" passes 7, though both call the same operation; this
    // tells the two ways of asking apart.
    loadJson("Panel", hs::Json::parse(R"({"objects": [
      {"name": "Offers", "components": [{"type": "RewardOfferPanel"}], "children": [
        {"name": "Plain", "components": [{"type": "Button", "onClick": [{"target": "/Offers", "op": "RewardOfferPanel.RewardedAd"}]}]},
        {"name": "Cash", "components": [{"type": "Button", "onClick": [{"target": "/Offers", "op": "RewardOfferPanel.RewardedAd", "arg": 7}]}]},
        {"name": "Close", "components": [{"type": "Button", "onClick": [{"target": "/Offers", "op": "RewardOfferPanel.Back"}]}]}
      ]}]})"));
  }
  bool press(const std::string& name) { return at("/Offers/" + name)->getComponent<hs::Button>()->click(); }
};

TEST_F(RewardOfferPanelTest, TheButtonWithoutACodePlaysAVideoThatGrantsNothing) {
  // If the panel left this code in place, finishing the video would pay 1000 cash. The click has
  // to overwrite it with 0 before the video ends.
  Data_GP::AdType = 7;  // left over from an earlier video
  ASSERT_TRUE(press("Plain"));
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(Data_GP::AdType, 0);
  card()->Finish();
  EXPECT_EQ(cash(), 0);
  EXPECT_TRUE(hs::Log::contains("Reward Received"));
}

TEST_F(RewardOfferPanelTest, AButtonWithACodeGrantsThatReward) {
  ASSERT_TRUE(press("Cash"));
  EXPECT_EQ(at("/Offers")->getComponent<RewardOfferPanel>()->rewardType, 7);
  card()->Finish();
  EXPECT_EQ(cash(), 1000);
}

TEST_F(RewardOfferPanelTest, BackClosesThePanel) {
  ASSERT_TRUE(press("Close"));
  EXPECT_FALSE(at("/Offers")->activeSelf());
}

TEST_F(RewardOfferPanelTest, TheVehicleVideoAsksForCodeTen) {
  // Calls the method directly, as no button of this layout is bound to it.
  at("/Offers")->getComponent<RewardOfferPanel>()->WatchVideoToUnlockVehicle();
  EXPECT_EQ(Data_GP::AdType, 10);
  EXPECT_NE(card(), nullptr);
}

}  // namespace
