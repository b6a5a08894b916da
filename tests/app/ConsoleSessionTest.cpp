/*
 * Feeds lines of console commands to the game and checks the JSON answers, which come back in
 * command order. Each test asks for a data folder under its own name, plays one script and looks
 * answers up by position, so a command added in the middle of a script shifts the later indices.
 * The restart test plays two scripts on one folder, so its second run can only read what the first
 * one saved.
 */
#include <gtest/gtest.h>

#include "tests/support/RunGame.h"

namespace {

using nlohmann::json;

// Finds the answer to the n-th command (comments and blank lines answer nothing).
const json& answer(const std::vector<json>& answers, size_t index) {
  // Static, because the function returns a reference that has to outlive the call; an index past
  // the end gives this null value.
  static const json none;
  return index < answers.size() ? answers[index] : none;
}

TEST(ConsoleSession, MissionFromTheReadmePlaysAsDocumented) {
  std::string dir = hs::test::freshDataFolder("session");
  auto a = hs::test::runGameScript(hs::test::readScript("mission_session.txt"), dir);
  ASSERT_EQ(a.size(), 20u);
  for (const auto& j : a) EXPECT_FALSE(j.contains("error")) << j.dump();
  EXPECT_EQ(answer(a, 6)["text"], "Level1");
  EXPECT_EQ(answer(a, 7)["text"], "5 : 00");
  EXPECT_EQ(answer(a, 9)["clicked"], true);
  EXPECT_EQ(answer(a, 12)["activeInHierarchy"], true);
  EXPECT_EQ(answer(a, 13)["clicked"], true);
  EXPECT_EQ(answer(a, 14)["value"], 300);
  EXPECT_EQ(answer(a, 17)["value"], 2242);
  EXPECT_EQ(answer(a, 18)["value"], 2);
  EXPECT_EQ(answer(a, 19)["value"], 1);
}

TEST(ConsoleSession, AnswersOneJsonLinePerCommandAndReportsErrors) {
  std::string dir = hs::test::freshDataFolder("errors");
  auto a = hs::test::runGameScript(
      "load NoSuchScene\nload GamePlay\nget /Nope\nclick /Controller\nbogus\nscene\nstatic GamePlayScript.Nope\n"
      "pref Never\nfield GamePlayScript.LevelTime\nfind MainCamera\nquit\nscene\n",
      dir);
  // Twelve commands go in. A failing one still takes its place in the answers, and quit, the
  // eleventh, answers too.
  ASSERT_EQ(a.size(), 11u);  // nothing after quit
  EXPECT_TRUE(a[0].contains("error"));
  EXPECT_EQ(a[1], json({{"ok", true}}));
  EXPECT_TRUE(a[2].contains("error"));
  EXPECT_TRUE(a[3].contains("error"));
  EXPECT_TRUE(a[4].contains("error"));
  EXPECT_EQ(a[5]["active"], "GamePlay");
  EXPECT_TRUE(a[6].contains("error"));
  // A preference that was never stored is reported as absent, not as an error.
  EXPECT_EQ(a[7], json({{"key", "Never"}, {"absent", true}}));
  EXPECT_EQ(a[8]["value"], json({300, 300, 360, 360, 420, 420, 480, 480, 540, 600}));
  EXPECT_EQ(a[9]["paths"], json({"/Main Camera"}));
}

TEST(ConsoleSession, StartsAtTheStartUpSceneAndReachesTheMainMenu) {
  std::string dir = hs::test::freshDataFolder("startup");
  auto a = hs::test::runGameScript("scene\nstep 2.5\nscene\n", dir);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0]["active"], "Splash");
  EXPECT_EQ(a[2]["active"], "MainMenu");
}

TEST(ConsoleSession, SettingsSurviveARestartOfTheGame) {
  std::string dir = hs::test::freshDataFolder("restart");
  // The answers of this first run are dropped; only what it leaves in the folder matters.
  hs::test::runGameScript("setpref int Cash 4321\nsetpref float sound 0.25\nsetpref string Name digger\n", dir);
  auto a = hs::test::runGameScript("pref Cash\npref sound\npref Name\n", dir);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0]["value"], 4321);
  EXPECT_EQ(a[1]["type"], "float");
  EXPECT_FLOAT_EQ(a[1]["value"].get<float>(), 0.25f);
  EXPECT_EQ(a[2]["value"], "digger");
}

TEST(ConsoleSession, SetOverridesAConfigurationValue) {
  std::string dir = hs::test::freshDataFolder("config");
  auto a = hs::test::runGameScript("config\n", dir, {"--set", "startup.delay=0.5", "--set", "device.model=Test Phone"});
  ASSERT_EQ(a.size(), 1u);
  // The text given to --set comes back as a JSON number here, while the device model stays a
  // string.
  EXPECT_EQ(a[0]["values"]["startup.delay"], 0.5);
  EXPECT_EQ(a[0]["values"]["device.model"], "Test Phone");
}

}  // namespace
