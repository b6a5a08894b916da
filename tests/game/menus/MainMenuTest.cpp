/*
 * Runs the main menu scene against prepared settings and covers the first-run questions, the daily
 * reward, the video rewards, the links and the ways out of the menu. A reward test stores the
 * calendar before the load, because the popup opens during the load when a reward waits; then it
 * claims, and calls the menu's reward method where a watched video would. Cash is compared in the
 * store and on the labels, which must agree. The calendar rests on the fixed day set by the
 * fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "game/menus/MainMenuScript.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using hs::SettingsStore;

const std::string kAge = "/Canvas/AgePanel";
const std::string kAgeSlider = "/Canvas/AgePanel/Panel/AgeSlider";
const std::string kAgeOk = "/Canvas/AgePanel/Panel/OkButton";
const std::string kPrivacy = "/Canvas/PrivacyDialog";
const std::string kCash = "/Canvas/TopBar/CashPanel/Value";
const std::string kPopup = "/Canvas/DailyRewardPopup";
const std::string kClaim = "/Canvas/DailyRewardPopup/Panel/ClaimButton";
const std::string kDouble = "/Canvas/DailyRewardPopup/Panel/DoubleButton";
const std::string kPopupCash = "/Canvas/DailyRewardPopup/Panel/CashPanel/Value";

class MainMenuTest : public MenuFixture {
protected:
  // Needs a loaded menu, as the instance is dereferenced unchecked.
  static MainMenuScript& menu() { return *MainMenuScript::instance; }
  // The calendar as if `day` − 1 days had been claimed up to yesterday.
  static void calendarBefore(int day) {
    // Day 1 writes nothing, which leaves the calendar as on a fresh install. Otherwise the stored
    // date is the day before the fixture's today, so the row of days is unbroken: for day 4, day 3
    // counts as claimed yesterday.
    if (day > 1) {
      SettingsStore::setInt(hs::DailyRewards::lastDayKey, day - 1);
      SettingsStore::setString(hs::DailyRewards::lastClaimKey, "2026-04-30");
    }
  }
};

TEST_F(MainMenuTest, AFreshInstallAsksAgeAndPrivacyOnceAndStoresTheFirstRunKeys) {
  load("MainMenu");
  ASSERT_NE(MainMenuScript::instance, nullptr);
  EXPECT_TRUE(shown(kAge));
  EXPECT_TRUE(shown(kPrivacy));
  EXPECT_TRUE(shown("/Canvas/AgePanel/Panel/Hand"));
  EXPECT_FALSE(clickable(kAgeOk));
  EXPECT_EQ(pref("g"), 1);
  // The fallback is 0, so a key that was never stored would fail here and could not pass for full
  // volume.
  EXPECT_EQ(SettingsStore::getFloat("sound", 0.0f), 1.0f);
  EXPECT_EQ(textAt(kCash), "0");
  step(2.1);
  EXPECT_FALSE(shown("/Canvas/AgePanel/Panel/Hand"));  // the hint goes after 2 s

  // The slider has to move first, because OK takes no tap until an age has been chosen.
  on<hs::Slider>(kAgeSlider).moveAsPlayer(30);
  EXPECT_TRUE(click(kAgeOk));
  EXPECT_TRUE(click("/Canvas/PrivacyDialog/Panel/Accept"));
  EXPECT_FALSE(shown(kAge));
  EXPECT_FALSE(shown(kPrivacy));
  EXPECT_EQ(pref("AgeVerify"), 1);
  EXPECT_EQ(pref("Privacy"), 1);

  // The next start (a new menu) asks neither again and keeps the volume the player set.
  SettingsStore::setFloat("sound", 0.4f);
  load("MainMenu");
  EXPECT_FALSE(shown(kAge));
  EXPECT_FALSE(shown(kPrivacy));
  // The live volume and the stored one are both compared: the first-run value of 1 must neither be
  // applied nor be written over the player's 0.4.
  EXPECT_FLOAT_EQ(hs::AudioListener::volume(), 0.4f);
  EXPECT_FLOAT_EQ(SettingsStore::getFloat("sound", 0.0f), 0.4f);
}

TEST_F(MainMenuTest, TheAgeTextFollowsTheSliderAndOkOpensOnceAnAgeIsChosen) {
  load("MainMenu");
  struct Case {
    float age;
    const char* text;
    bool okClickable;
  };
  // OK is never made unclickable again, so the last row (back to 0) stays clickable.
  const Case cases[] = {{0, "0", false},   {1, "1", true},    {64, "64", true},
                        {65, "65+", true}, {99, "65+", true}, {0, "0", true}};
  // The rows share one menu and their order matters, since the state of the OK button carries over
  // from row to row.
  for (const Case& c : cases) {
    on<hs::Slider>(kAgeSlider).moveAsPlayer(c.age);
    // 64 is still written as a number, while 65 and the 99 above it share the text "65+".
    EXPECT_EQ(textAt("/Canvas/AgePanel/Panel/AgeValue"), c.text) << c.age;
    EXPECT_EQ(clickable(kAgeOk), c.okClickable) << c.age;
  }
  // A fraction is kept in the text and not rounded.
  EXPECT_EQ(MainMenuScript::ageText(30.5f), "30.5");
}

TEST_F(MainMenuTest, EachDailyRewardDayPaysItsCashAndCanBeDoubledByAVideo) {
  // Indexed by day − 1. Day 7 is left out because it gives vehicles and no cash.
  const int rewards[] = {1000, 3000, 5000, 10000, 15000, 20000};
  for (int day = 1; day <= 6; ++day) {
    // Without this, the claim made in the previous round would still be stored for the same fixed
    // today, and no reward would wait.
    SettingsStore::deleteAll();
    SettingsStore::setInt("Cash", 500);
    calendarBefore(day);
    load("MainMenu");
    ASSERT_TRUE(shown(kPopup)) << "the popup opens when a reward waits, day " << day;
    EXPECT_TRUE(click(kClaim)) << day;
    int paid = 500 + rewards[day - 1];
    EXPECT_EQ(cash(), paid) << day;
    EXPECT_EQ(textAt(kCash), std::to_string(paid)) << day;
    EXPECT_EQ(textAt(kPopupCash), std::to_string(paid)) << day;
    EXPECT_TRUE(clickable(kDouble)) << day;
    menu().DoubleRewardAdded();  // the video for reward code 18 was watched
    // The video adds the day's reward once more and does not double the balance: on day 3 the cash
    // goes from 500 to 5500 and then to 10500.
    EXPECT_EQ(cash(), paid + rewards[day - 1]) << day;
    EXPECT_EQ(textAt(kPopupCash), std::to_string(paid + rewards[day - 1])) << day;
    EXPECT_FALSE(clickable(kDouble)) << day;
  }
}

TEST_F(MainMenuTest, DayFourWithFiveHundredCashThenTheDoubleVideo) {
  SettingsStore::setInt("Cash", 500);
  calendarBefore(4);
  load("MainMenu");
  click(kClaim);
  EXPECT_EQ(cash(), 10500);
  EXPECT_EQ(textAt(kCash), "10500");
  EXPECT_EQ(textAt(kPopupCash), "10500");
  menu().DoubleRewardAdded();
  // 500 + 2 × 10000; the 500 held before the claim is not doubled.
  EXPECT_EQ(cash(), 20500);
  EXPECT_FALSE(clickable(kDouble));
}

TEST_F(MainMenuTest, DaySevenGivesEveryProVehicleAndNoCash) {
  SettingsStore::setInt("Cash", 700);
  calendarBefore(7);
  load("MainMenu");
  click(kClaim);
  EXPECT_EQ(cash(), 700);
  // No cash was claimed, so there is nothing a video could double.
  EXPECT_FALSE(clickable(kDouble));
  for (int n = 0; n < 17; ++n) EXPECT_EQ(pref("Vehicle" + std::to_string(n) + "Status"), 1) << n;
  // The vehicles are numbered 0 to 16, and this catches a loop that runs one number too far.
  EXPECT_FALSE(SettingsStore::hasKey("Vehicle17Status"));
  EXPECT_EQ(pref("AllLevels"), 1);
  EXPECT_EQ(pref("AllVehicles"), 1);
}

// The double video is offered only while this visit has claimed cash that
// has not been doubled yet.
TEST_F(MainMenuTest, TheDoubleVideoIsOfferedOnlyForCashClaimedOnThisVisit) {
  calendarBefore(2);
  load("MainMenu");
  ASSERT_TRUE(shown(kPopup));
  EXPECT_FALSE(shown(kDouble));  // nothing claimed yet
  EXPECT_FALSE(click(kDouble));
  click(kClaim);
  EXPECT_TRUE(shown(kDouble));
  EXPECT_TRUE(clickable(kDouble));
  menu().DoubleRewardAdded();
  EXPECT_FALSE(shown(kDouble));
  int doubled = cash();
  menu().DoubleRewardAdded();  // a second report of the same video pays nothing
  EXPECT_EQ(cash(), doubled);
  // The new menu does not take over the amount claimed on the previous one, so the popup, opened
  // by hand this time, comes without the double button.
  load("MainMenu");  // a later visit the same day
  click("/Canvas/Menu/DailyReward");
  EXPECT_TRUE(shown(kPopup));
  EXPECT_FALSE(shown(kDouble));
}

TEST_F(MainMenuTest, DoublingBeforeAnyClaimOnThisMenuAndUnknownDaysPayNothing) {
  SettingsStore::setInt("Cash", 300);
  load("MainMenu");
  menu().DoubleRewardAdded();
  // Days run from 1 to 7, so 0 and 8 are the nearest values outside.
  menu().OnClaimPrizeDailyReward(0);
  menu().OnClaimPrizeDailyReward(8);
  EXPECT_EQ(cash(), 300);
  // Guards against day 8 being treated like day 7, which would hand out the vehicles without
  // changing the cash.
  EXPECT_FALSE(SettingsStore::hasKey("AllVehicles"));
}

TEST_F(MainMenuTest, VideoRewardsOfTheMenu) {
  SettingsStore::setInt("Cash", 250);
  load("MainMenu");
  menu().AddCashOnRewardedVideo();  // code 2
  EXPECT_EQ(cash(), 1250);
  EXPECT_EQ(textAt(kCash), "1250");
  menu().Add1000CashOnRewardedVideo();  // code 9
  EXPECT_EQ(textAt(kCash), "2250");

  // The key lists from before and after are compared as a whole, so any further key, such as
  // another vehicle's, fails the test. The new keys keep the order in which keys() lists them, and
  // the expected list has to follow it.
  auto before = SettingsStore::keys();
  menu().SuccessRewardFreeVehicle();  // code 17: only vehicle 4's pro version
  auto after = SettingsStore::keys();
  std::vector<std::string> added;
  for (const auto& k : after)
    if (std::find(before.begin(), before.end(), k) == before.end()) added.push_back(k);
  EXPECT_EQ(added, (std::vector<std::string>{"Vehicle4Status", "freeVehicle"}));
  EXPECT_EQ(pref("Vehicle4Status"), 1);
}

TEST_F(MainMenuTest, VideoButtonsDoNothingWithoutAVideoService) {
  SettingsStore::setInt("Cash", 100);
  load("MainMenu");
  // The button itself accepts the tap; what fails to come is the reward.
  EXPECT_TRUE(click("/Canvas/TopBar/FreeCash"));
  EXPECT_TRUE(click("/Canvas/Menu/FreeVehicle"));
  EXPECT_EQ(cash(), 100);
  EXPECT_FALSE(SettingsStore::hasKey("freeVehicle"));
}

TEST_F(MainMenuTest, LinksExitAndDecline) {
  hs::Config::set("app.identifier", "com.heavysite.construction");
  hs::Config::set("links.privacyPolicy", "https://127.0.0.1/privacy");
  hs::Config::set("links.developerPage", "market://search?q=pub:Test");
  load("MainMenu");
  click("/Canvas/Menu/Rate");
  click("/Canvas/PrivacyDialog/Panel/PolicyLink");
  click("/Canvas/Menu/MoreApps");
  // Changed while the menu is open, and the next tap already follows it, so the address is looked
  // up at the tap and not kept from the load.
  hs::Config::set("links.developerPage", "");
  click("/Canvas/Menu/MoreApps");  // no developer page configured: nothing opens
  // Four taps leave three entries, in the order of the taps.
  EXPECT_EQ(hs::Application::openedUrls(),
            (std::vector<std::string>{"market://details?id=com.heavysite.construction", "https://127.0.0.1/privacy",
                                      "market://search?q=pub:Test"}));

  EXPECT_FALSE(shown("/Canvas/ExitDialog"));
  click("/Canvas/Menu/Exit");
  EXPECT_TRUE(shown("/Canvas/ExitDialog"));
  click("/Canvas/ExitDialog/Panel/No");
  EXPECT_FALSE(shown("/Canvas/ExitDialog"));
  EXPECT_FALSE(hs::Application::quitRequested());
  click("/Canvas/PrivacyDialog/Panel/Decline");
  EXPECT_TRUE(hs::Application::quitRequested());
  // The fallback of 0 also covers a key that was never stored.
  EXPECT_EQ(pref("Privacy"), 0);  // asked again at the next start
}

TEST_F(MainMenuTest, PlayShowsTheLoadingOverlayAndOpensTheModePanelTwoSecondsLater) {
  load("MainMenu");
  click("/Canvas/Menu/Play");
  EXPECT_TRUE(shown("/Canvas/Loading"));
  // 1.9 s and then 0.2 s more put one check on either side of the two second delay.
  step(1.9);
  EXPECT_EQ(activeScene(), "MainMenu");
  step(0.2);
  EXPECT_EQ(activeScene(), "LevelSelection");
  // The new scene gets a frame to set up its panels before they are examined.
  frames(1);
  EXPECT_TRUE(shown("/Canvas/ModePanel"));
  EXPECT_FALSE(shown("/Canvas/LevelGrid"));
}

TEST_F(MainMenuTest, TheEnvironmentSceneIsLoadedBesideTheMenuAndCanBeMadeActive) {
  load("MainMenu");
  ASSERT_NE(hs::SceneManager::sceneByName("GameEnv"), nullptr);
  EXPECT_EQ(activeScene(), "MainMenu");
  // This method of the menu changes the active scene, whereas the bare activeScene() is the
  // fixture's reader of its name.
  menu().activeScene();
  EXPECT_EQ(activeScene(), "GameEnv");
  load("MainMenu");  // a later visit loads it once more, not twice
  int envs = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (hs::Scene* s : hs::SceneManager::loadedScenes()) envs += s->name == "GameEnv";
  EXPECT_EQ(envs, 1);
}

}  // namespace
