/*
 * Plays scripted runs of the whole game and checks the JSON answers the runner gives back. A
 * Session splits the script into commands by itself, has the runner play the same text, and pairs
 * the two lists by position, so a check can ask for the n-th answer to a command by its text. The
 * first test plays one long script from a fresh data folder. The second plays two scripts over one
 * folder, so what the first run stored must be found by the second.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"

namespace {

using nlohmann::json;

// The script's commands (comments and blank lines answer nothing) beside
// their answers, so that checks name the command they look at.
class Session {
public:
  Session(const std::string& script, const std::string& dataFolder) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
      // Without a " #" find gives npos, and substr then keeps the whole line. A '#' with no space
      // before it stays part of the command.
      line = line.substr(0, line.find(" #"));
      if (line.empty() || line[0] == '#') continue;
      // "step 2   # wait" is cut to "step 2  " above and trimmed to "step 2" here. Lookups compare
      // the exact text, so trailing spaces would make a command impossible to find.
      line.erase(line.find_last_not_of(' ') + 1);
      commands_.push_back(line);
    }
    // The runner gets the full script, not the filtered list, so the pairing holds only while both
    // skip the same lines.
    answers_ = hs::test::runGameScript(script, dataFolder);
  }
  size_t size() const { return answers_.size(); }
  size_t commands() const { return commands_.size(); }
  const std::vector<json>& answers() const { return answers_; }
  // The answer to the n-th (0-based) occurrence of `command`.
  json operator()(const std::string& command, int n = 0) const {
    // n counts down on matching commands only, because && stops before n-- on the others. With n =
    // 1 the first match lowers it to 0 and the second one is returned.
    for (size_t i = 0; i < commands_.size() && i < answers_.size(); ++i)
      if (commands_[i] == command && n-- == 0) return answers_[i];
    // The failure is recorded but the test goes on with a null json. Indexing that gives null
    // again, which compares unequal to the expected values.
    ADD_FAILURE() << "no answer to " << command;
    return json();
  }

private:
  std::vector<std::string> commands_;
  std::vector<json> answers_;
};

TEST(NewPlayerPath, FromTheStartUpSceneThroughTheGarageIntoTheMissionAndBackHome) {
  std::string dir = hs::test::freshDataFolder("new-player");
  Session s(hs::test::readScript("new_player_path.txt"), dir);
  // This has to be an ASSERT: one answer too many or too few would shift the later pairs and make
  // the checks below look at the wrong commands.
  ASSERT_EQ(s.size(), s.commands());
  for (const json& a : s.answers()) EXPECT_FALSE(a.contains("error")) << a.dump();
  for (const json& a : s.answers())
    if (a.contains("clicked")) {
      EXPECT_TRUE(a["clicked"].get<bool>()) << a.dump();
    }

  // The second argument tells repeats of the same command apart: scene 0 to scene 4 are five stops
  // along the path.
  EXPECT_EQ(s("scene", 0)["active"], "Splash");
  EXPECT_EQ(s("scene", 1)["active"], "MainMenu");
  EXPECT_EQ(s("scene", 1)["loaded"], json({"MainMenu", "GameEnv"}));
  EXPECT_EQ(s("get /Canvas/AgePanel", 0)["activeInHierarchy"], true);
  EXPECT_EQ(s("get /Canvas/PrivacyDialog", 0)["activeInHierarchy"], true);
  EXPECT_EQ(s("get /Canvas/AgePanel/Panel/AgeValue")["text"], "25");
  EXPECT_EQ(s("get /Canvas/DailyRewardPopup")["activeInHierarchy"], true);
  EXPECT_EQ(s("get /Canvas/TopBar/CashPanel/Value", 0)["text"], "1000");

  EXPECT_EQ(s("scene", 2)["active"], "LevelSelection");
  EXPECT_EQ(s("get /Canvas/ModePanel")["activeInHierarchy"], true);
  EXPECT_EQ(s("get /Canvas/LevelGrid/Description/LevelNo")["text"], "Level 1");
  EXPECT_EQ(s("get /Canvas/Garage/Garage_UI/TopBar/VehicleName")["text"], "Transport truck");

  EXPECT_EQ(s("scene", 3)["active"], "GamePlay");
  EXPECT_EQ(s("get /Canvas/HUD/LevelPanel/LevelText", 0)["text"], "Level1");
  EXPECT_EQ(s("static ProController.PreviousNum")["value"], 4);
  EXPECT_EQ(s("static VehicleSelectionScript.isProVehicle")["value"], false);
  EXPECT_EQ(s("get /Canvas/CompleteDialog")["activeInHierarchy"], true);
  // Kept for the check after the return to the menu, since the amount is not fixed: anything from
  // 3009 to 3011 passes.
  int cash = s("pref Cash")["value"].get<int>();
  EXPECT_GE(cash, 1000 + 2000 + 9);  // the daily reward, the level's 2000 and about 10 s used
  EXPECT_LE(cash, 1000 + 2000 + 11);
  EXPECT_EQ(s("pref T_LevelsFirstMode")["value"], 2);

  EXPECT_EQ(s("get /Canvas/HUD/LevelPanel/LevelText", 1)["text"], "Level2");
  EXPECT_EQ(s("pref FirstModeC_LevelChoice")["value"], 2);

  EXPECT_EQ(s("scene", 4)["active"], "MainMenu");
  EXPECT_EQ(s("get /Canvas/TopBar/CashPanel/Value", 1)["text"], std::to_string(cash));
  EXPECT_EQ(s("get /Canvas/AgePanel", 1)["activeInHierarchy"], false);
  EXPECT_EQ(s("get /Canvas/PrivacyDialog", 1)["activeInHierarchy"], false);
}

TEST(NewPlayerPath, ARestartKeepsTheAnswersTheCashAndTodaysClaim) {
  std::string dir = hs::test::freshDataFolder("restart-menu");
  // The answers of this run are dropped; what counts is what it leaves in dir for the next one.
  hs::test::runGameScript(
      "clock set 2026-05-01\nstep 2\nclick /Canvas/AgePanel/Panel/OkButton\nslider /Canvas/AgePanel/Panel/AgeSlider "
      "40\n"
      "click /Canvas/AgePanel/Panel/OkButton\nclick /Canvas/PrivacyDialog/Panel/Accept\n"
      "click /Canvas/DailyRewardPopup/Panel/ClaimButton\n",
      dir);
  // The same day comes first, then the clock moves on two days and the menu is loaded again, so
  // one run shows both a claimed day and a new claim.
  auto a = hs::test::runGameScript(
      "clock set 2026-05-01\nstep 2\nget /Canvas/AgePanel\nget /Canvas/PrivacyDialog\nget /Canvas/DailyRewardPopup\n"
      "get /Canvas/TopBar/CashPanel/Value\nclock set 2026-05-03\nload MainMenu\nframes 1\n"
      "click /Canvas/DailyRewardPopup/Panel/ClaimButton\nget /Canvas/TopBar/CashPanel/Value\n",
      dir);
  // The answers are read by index below, one per script line: 2 to 5 are the four gets, 9 is the
  // second claim and 10 the cash after it.
  ASSERT_EQ(a.size(), 11u);
  EXPECT_EQ(a[2]["activeInHierarchy"], false);
  EXPECT_EQ(a[3]["activeInHierarchy"], false);
  EXPECT_EQ(a[4]["activeInHierarchy"], false);  // today's reward is already claimed
  EXPECT_EQ(a[5]["text"], "1000");
  // The second claim adds 3000 to the 1000 read in answer 5.
  EXPECT_EQ(a[9]["clicked"], true);
  EXPECT_EQ(a[10]["text"], "4000");  // a day missed, and day 2 pays
}

}  // namespace
