/*
 * Plays whole scenes through the text console and follows an ad from the click that asks for it to
 * the reward it leaves. A script holds one command per line and gets one answer per line, so
 * answer n belongs to line n, counted from 0. The time-up script reads the clock on both sides of
 * the video's ending; the other scripts flip a remote switch or open a level by video. Inserting a
 * line shifts the later indexes, and the size checks stop a test before it reads past the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunGame.h"

namespace {

using nlohmann::json;

// Level 1 into its time-up dialog, the video button, then `ad <how>`.
std::string timeUpVideoScript(const std::string& how) {
  return "setpref int FirstModeC_LevelChoice 1\n"
         "load GamePlay\n"
         "frames 1\n"
         "step 5\n"
         "click /Canvas/ObjectiveDialog/Panel/OkButton\n"
         "set GamePlayScript.currentTime 62\n"
         "step 3\n"
         "click /Canvas/TimeUpDialog/Panel/VideoButton\n"  // 7
         "ad\n"                                            // 8
         "static GamePlayScript.currentTime\n"             // 9
         "ad " +
         how +
         "\n"                                   // 10
         "static GamePlayScript.currentTime\n"  // 11
         "get /Canvas/TimeUpDialog\n"           // 12
         "ad\n";                                // 13
}

std::vector<json> play(const std::string& script, const std::vector<std::string>& args = {}) {
  auto answers = hs::test::runGameScript(script, hs::test::freshDataFolder("ads"), args);
  // Fails the test for an error answer but still returns the list, so this helper fits only
  // scripts in which each command must succeed.
  for (const auto& a : answers) EXPECT_FALSE(a.contains("error")) << a.dump();
  return answers;
}

TEST(AdsConsole, TheTimeUpVideoAddsFiveMinutesWhenFinished) {
  auto a = play(timeUpVideoScript("finish"));
  ASSERT_EQ(a.size(), 14u);
  EXPECT_EQ(a[7]["clicked"], true);
  EXPECT_EQ(a[8]["showing"]["kind"], "rewarded");
  EXPECT_EQ(a[8]["showing"]["network"], "first");
  EXPECT_EQ(a[8]["AdType"], 3);
  EXPECT_NEAR(a[11]["value"].get<double>(), a[9]["value"].get<double>() + 300.0, 1e-3);
  EXPECT_EQ(a[12]["activeInHierarchy"], false);
  EXPECT_EQ(a[13]["showing"], nullptr);
}

TEST(AdsConsole, TheTimeUpVideoAddsNothingWhenSkipped) {
  auto a = play(timeUpVideoScript("skip"));
  ASSERT_EQ(a.size(), 14u);
  EXPECT_NEAR(a[11]["value"].get<double>(), a[9]["value"].get<double>(), 1e-3);
  EXPECT_EQ(a[12]["activeInHierarchy"], true);
}

TEST(AdsConsole, AnExcludedDeviceWatchesTheSecondNetwork) {
  auto a = play(timeUpVideoScript("finish"), {"--set", "device.model=HUAWEI P30"});
  ASSERT_EQ(a.size(), 14u);
  EXPECT_EQ(a[8]["showing"]["network"], "second");
  EXPECT_NEAR(a[11]["value"].get<double>(), a[9]["value"].get<double>() + 300.0, 1e-3);
}

TEST(AdsConsole, AnEmptyNetworkShowsNoVideo) {
  auto answers = hs::test::runGameScript(timeUpVideoScript("finish"), hs::test::freshDataFolder("ads-empty"),
                                         {"--set", "ads.first.fill_rate=0"});
  ASSERT_EQ(answers.size(), 14u);
  EXPECT_EQ(answers[8]["showing"], nullptr);
  EXPECT_TRUE(answers[10].contains("error"));  // nothing to finish
  EXPECT_NEAR(answers[11]["value"].get<double>(), answers[9]["value"].get<double>(), 1e-3);
}

TEST(AdsConsole, RemoteSwitchesCanBeSetForTheRun) {
  auto a = play("remote\nremote BannerAds true\nload GamePlay\nframes 40\nad\nremote clear\nremote\n");
  ASSERT_EQ(a.size(), 7u);
  EXPECT_EQ(a[0]["values"]["BannerAds"], false);  // the development switches
  EXPECT_EQ(a[1]["values"]["BannerAds"], true);
  EXPECT_EQ(a[4]["banner"]["visible"], true);  // the mission's banner
  EXPECT_EQ(a[6]["values"]["BannerAds"], false);
}

TEST(AdsConsole, TheLevelGridsVideoBadgeOpensTheNextLevel) {
  // The badge is a child of the level's button. The script clicks the badge to ask for the video,
  // and later the button itself to pick the opened level.
  const std::string slot2 = "/Canvas/LevelGrid/Scroll/Row/Slot2/2";
  auto a = play(
      "load LevelSelection\n"
      "step 1\n"
      "click /Canvas/ModePanel/Cards/Mode1/Card\n"
      "click /Canvas/ModePanel/NextBtn\n"
      "get " +
      slot2 +
      "/VideoLock\n"  // 4: the badge sits on the first locked level
      "field " +
      slot2 +
      " Button.interactable\n"  // 5
      "click " +
      slot2 +
      "/VideoLock\n"
      "ad\n"  // 7
      "ad finish\n"
      "pref T_LevelsFirstMode\n"  // 9
      "get " +
      slot2 +
      "/VideoLock\n"  // 10
      "click " +
      slot2 +
      "\n"                                             // 11
      "get /Canvas/LevelGrid/Description/LevelNo\n");  // 12
  ASSERT_EQ(a.size(), 13u);
  EXPECT_EQ(a[4]["activeInHierarchy"], true);
  EXPECT_EQ(a[5]["value"], false);
  EXPECT_EQ(a[7]["AdType"], 14);
  EXPECT_EQ(a[7]["showing"]["kind"], "rewarded");
  // The finished video raised the stored level number to 2, which hides the badge and lets the
  // slot be selected.
  EXPECT_EQ(a[9]["value"], 2);
  EXPECT_EQ(a[10]["activeInHierarchy"], false);
  EXPECT_EQ(a[11]["clicked"], true);
  EXPECT_NE(a[12]["text"].get<std::string>().find('2'), std::string::npos) << a[12].dump();
}

}  // namespace
