/*
 * Checks which network's interstitial a panel shows when it is switched on, and when it shows
 * none. Enabling a panel first passes the privacy and reachability gates, then runs the shared
 * connectivity check, and its answer together with the place, the device family and the loaded ads
 * decides the network. A test sets the configuration, loads the ad objects, adds an inactive panel
 * and enables it, in that order. Since one card can be up at a time, a test closes it or rebuilds
 * the fixture before it expects another.
 */
#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "game/ads/Adscaller_GP.h"
#include "game/ads/CheckInternetPing_GP.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

class PlacementTest : public AdsFixture {
protected:
  // Loads the ad objects with each network filled or empty.
  void networks(bool firstFills, bool secondFills, const std::string& model) {
    // The fill rates must be set before loading, because the first ad requests go out as the ad
    // objects start.
    hs::Config::set("ads.first.fill_rate", firstFills ? "1" : "0");
    hs::Config::set("ads.second.fill_rate", secondFills ? "1" : "0");
    loadAds(model);
  }
  // A switched-off panel carrying a placement, on a start where the privacy
  // notice was already accepted.
  void panel(const std::string& name, AdLocation location) {
    hs::SettingsStore::setInt("Privacy", 1);
    loadJson("Panel" + name,
             {{"objects",
               {{{"name", name},
                 {"active", false},
                 {"components", {{{"type", "Adscaller_GP"}, {"adLocation", static_cast<int>(location)}}}}}}}});
  }
  // Switches the panel on and lets the connectivity check answer.
  void enable(const std::string& name) {
    // Only the change from off to on counts as an enabling, so a test switches the panel off
    // before it calls this again. Three frames are enough for the default 10 ms ping, but not for
    // a check that has to wait out its budget.
    at("/" + name)->setActive(true);
    frames(3);
  }
};

struct PlacementCase {
  AdLocation location;
  const char* model;
  bool firstFills, secondFills;
  const char* expected;  // the network whose interstitial shows, or "none"
};

TEST_F(PlacementTest, EachPlaceAndDeviceFamilyPicksItsNetwork) {
  using L = AdLocation;
  // On other devices the menu and the selection use the first network with no fallback, while the
  // pause prefers the second and falls back to the first. An excluded device gets the second
  // network or nothing, and in the menu nothing at all. For example, a pause on "Pixel 7" with
  // only the first filled shows "first", but on "HUAWEI Y9" it shows "none".
  const PlacementCase cases[] = {
      {L::MainMenu, "Pixel 7", true, true, "first"},         {L::MainMenu, "Pixel 7", false, true, "none"},
      {L::MainMenu, "HUAWEI P30", true, true, "none"},       {L::Selection, "Pixel 7", true, true, "first"},
      {L::Selection, "Pixel 7", false, true, "none"},        {L::Selection, "Honor 9X", true, true, "second"},
      {L::Selection, "honor 9X", true, false, "none"},       {L::GameEnd, "Pixel 7", true, true, "first"},
      {L::GameEnd, "hUaWeI Mate 20", false, true, "second"}, {L::Pause, "Pixel 7", true, true, "second"},
      {L::Pause, "Pixel 7", true, false, "first"},           {L::Pause, "Pixel 7", false, false, "none"},
      {L::Pause, "HUAWEI Y9", true, false, "none"},          {L::Pause, "HUAWEI Y9", false, true, "second"},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " at location " + std::to_string(static_cast<int>(c.location)) + " first " +
                 std::to_string(c.firstFills) + " second " + std::to_string(c.secondFills));
    TearDown();
    SetUp();
    networks(c.firstFills, c.secondFills, c.model);
    panel("Panel", c.location);
    enable("Panel");
    EXPECT_EQ(showingNetwork(), c.expected);
    if (AdsIds_GP::isHuaweiDevice) {
      EXPECT_EQ(AdMob_GP::interstitial, nullptr);  // never asked there
    }
  }
}

TEST_F(PlacementTest, ThePausePlacementWorksWhileTheGameIsPausedAndLeavesItPaused) {
  networks(true, true, "Pixel 7");
  panel("Pause", AdLocation::Pause);
  // Game time stands still from here on, so the check and the ad have to work without it. Closing
  // the card must not set the scale back to 1.
  hs::Time::setTimeScale(0.0f);
  enable("Pause");
  EXPECT_EQ(showingNetwork(), "second");
  card()->Close();
  EXPECT_EQ(hs::Time::timeScale(), 0.0f);
}

// The notice comes before the networks: a menu opened with it unanswered
// shows no interstitial, not even once the player has accepted it.
TEST_F(PlacementTest, TheMenuShowsNoInterstitialOverAnUnansweredPrivacyNotice) {
  networks(true, true, "Pixel 7");
  panel("Menu", AdLocation::MainMenu);
  // Has to follow panel(), which marks the notice as accepted.
  hs::SettingsStore::setInt("Privacy", 0);
  int pings = hs::Ping::created();
  enable("Menu");
  hs::SettingsStore::setInt("Privacy", 1);
  // Longer than the budget of a check, so one that had merely been delayed would have shown its ad
  // by now. The unchanged ping count proves that none was started.
  step(1.5);
  EXPECT_EQ(showingNetwork(), "none");
  EXPECT_EQ(hs::Ping::created(), pings);
  at("/Menu")->setActive(false);
  enable("Menu");  // the menu of a later start, the notice answered
  EXPECT_EQ(showingNetwork(), "first");
}

TEST_F(PlacementTest, WithoutAnAnswerOnlyAnAlreadyLoadedFirstNetworkAdMayShow) {
  pingAnswersAfter(-1);
  networks(true, true, "Pixel 7");
  panel("Pause", AdLocation::Pause);
  enable("Pause");
  EXPECT_EQ(showingNetwork(), "none");  // the check still waits for its budget
  step(1.1);
  EXPECT_EQ(showingNetwork(), "first");  // not the pause's preferred second network

  // Rebuilding removes the card of the first half. SetUp() brings back the 10 ms answer, so the
  // missing answer has to be asked for again. An excluded device has no first-network ad to fall
  // back on, so nothing shows.
  TearDown();
  SetUp();
  pingAnswersAfter(-1);
  networks(true, true, "Honor 50");
  panel("Pause", AdLocation::Pause);
  enable("Pause");
  step(1.1);
  EXPECT_EQ(showingNetwork(), "none");
}

TEST_F(PlacementTest, ASlowAnswerCountsAsNoInternet) {
  // 150 ms is over the limit of 120 ms for a yes, though well inside the time budget.
  pingAnswersAfter(150);
  networks(false, true, "Pixel 7");
  panel("Pause", AdLocation::Pause);
  enable("Pause");
  step(0.5);
  EXPECT_EQ(showingNetwork(), "none");  // the second network would have shown online
}

TEST_F(PlacementTest, NoNetworkReachabilityMeansNoPingAndNoAd) {
  // Set before the ad objects load, since the ad status is worked out from the reachability at
  // that time.
  hs::Config::set("network.reachability", "none");
  networks(true, true, "Pixel 7");
  panel("Menu", AdLocation::MainMenu);
  int pings = hs::Ping::created();
  enable("Menu");
  step(1.5);
  EXPECT_EQ(hs::Ping::created(), pings);
  EXPECT_EQ(showingNetwork(), "none");
}

TEST_F(PlacementTest, TwoPanelsInOneFrameAttemptOneInterstitial) {
  // The 50 ms answer keeps the first panel's check running while the second panel is enabled, so
  // the second check is dropped and its panel makes no attempt of its own.
  pingAnswersAfter(50);
  networks(true, true, "Pixel 7");
  panel("A", AdLocation::Selection);
  panel("B", AdLocation::Selection);
  int pings = hs::Ping::created();
  // Counted after loading, so the first load is not part of the difference.
  int requests = hs::LocalAdNetwork::requestsMade(hs::LocalAdNetwork::kFirst);
  at("/A")->setActive(true);
  at("/B")->setActive(true);
  step(1.5);
  EXPECT_EQ(hs::Ping::created(), pings + 1);
  EXPECT_EQ(showingNetwork(), "first");
  // One show, and the one reload that follows it.
  EXPECT_EQ(hs::LocalAdNetwork::requestsMade(hs::LocalAdNetwork::kFirst), requests + 1);
  // A second attempt to show would find a card already up and log an error, so a log without
  // errors confirms the single attempt.
  for (const auto& line : hs::Log::history()) EXPECT_NE(line.level, hs::LogLevel::Error) << line.text;
}

TEST_F(PlacementTest, EveryEnablingOfThePanelTriesAgain) {
  networks(true, true, "Pixel 7");
  panel("Menu", AdLocation::MainMenu);
  enable("Menu");
  ASSERT_EQ(showingNetwork(), "first");
  card()->Close();
  frames(2);  // the next interstitial loads
  at("/Menu")->setActive(false);
  enable("Menu");
  EXPECT_EQ(showingNetwork(), "first");
}

TEST_F(PlacementTest, AnErrorOfTheAdLayerIsLoggedAndTheGameGoesOn) {
  networks(true, true, "Pixel 7");
  hs::AdCard::CardLayout other;
  other.network = "first";
  other.unitId = "already/showing";
  // Makes the menu's own show throw. The error must end up in the log and must not reach the frame
  // loop, and the loaded interstitial must not be used up by the failed attempt.
  hs::AdCard::open(other);  // a card from elsewhere is still up
  panel("Menu", AdLocation::MainMenu);
  EXPECT_NO_THROW(enable("Menu"));
  EXPECT_TRUE(hs::Log::contains("ShowMainMenuAd: hs::AdError: an ad is already showing"));
  EXPECT_EQ(card()->unitId(), "already/showing");
  EXPECT_TRUE(AdMob_GP::interstitial->isLoaded());  // kept for the next chance
}

TEST(AdsIds, TheBrandFamilyIsFoundInAnyLetterCase) {
  // The brand may stand anywhere in the model name and needs no word boundary: "ELE-L29 Huawei"
  // and "HONORABLE" match, while "huawe Y9" and "Hono r" lack the full brand.
  const std::pair<const char*, bool> models[] = {
      {"HUAWEI P30 Pro", true}, {"huawei", true},  {"Honor 9X", true}, {"hOnOr magic", true}, {"ELE-L29 Huawei", true},
      {"huawe Y9", false},      {"Hono r", false}, {"Pixel 7", false}, {"", false},           {"HONORABLE", true},
  };
  for (auto [model, excluded] : models) EXPECT_EQ(AdsIds_GP::isExcludedModel(model), excluded) << model;
}

TEST_F(PlacementTest, TheConfigurationComponentReadsTheDeviceWhenItStarts) {
  loadAds("HUAWEI P40");
  EXPECT_TRUE(AdsIds_GP::isHuaweiDevice);
  auto* ids = at("/AdsManager")->getComponent<AdsIds_GP>();
  // The component keeps the model in lower case, which is what makes the brand comparison
  // independent of letter case.
  EXPECT_EQ(ids->deviceModel, "huawei p40");
  EXPECT_EQ(AdMob_GP::rewardedAd, nullptr);  // the first network is not used at all
  EXPECT_TRUE(hs::Advertisement::isInitialized());
  EXPECT_EQ(hs::Advertisement::gameId(), "test-game");
  EXPECT_FALSE(hs::Advertisement::testMode());
}

}  // namespace
