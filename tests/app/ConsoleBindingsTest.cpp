#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/RunGame.h"

namespace {

using nlohmann::json;

// action -> {key, pad} from a `binds` answer.
std::map<std::string, std::pair<std::string, std::string>> bindsOf(const json& answer) {
  std::map<std::string, std::pair<std::string, std::string>> out;
  for (const json& b : answer.at("binds")) out[b["action"]] = {b["key"], b["pad"]};
  return out;
}

// Bindings made in one run are read back from the settings file by the next
// run, and a reset in that run leaves the third run on the defaults.
TEST(ConsoleBindings, RemapsSurviveARestartAndResetGoesBackToTheDefaults) {
  std::string dir = hs::test::freshDataFolder("bindings");
  auto first = hs::test::runGameScript(
      "bind View V\nbind Cutter V\nbind Brake Pad.leftshoulder\nbind Nothing K\nbind View\n", dir);
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(first[0]["key"], "V");
  EXPECT_EQ(first[1]["key"], "V");
  EXPECT_EQ(first[2]["pad"], "Pad.leftshoulder");
  EXPECT_EQ(first[2]["key"], "Space") << "a button binding keeps the key";
  EXPECT_TRUE(first[3].contains("error"));
  EXPECT_TRUE(first[4].contains("error"));

  auto second = hs::test::runGameScript("binds\npref Bind.View\npref Bind.Cutter\nbind reset\n", dir);
  ASSERT_EQ(second.size(), 4u);
  auto b = bindsOf(second[0]);
  EXPECT_EQ(b["View"].first, "X") << "View took Cutter's old key when Cutter took V";
  EXPECT_EQ(b["Cutter"].first, "V");
  EXPECT_EQ(b["Brake"], std::make_pair(std::string("Space"), std::string("Pad.leftshoulder")));
  EXPECT_EQ(b["Forward"].first, "Up");
  EXPECT_EQ(second[1]["value"], "X");
  EXPECT_EQ(second[2]["value"], "V");

  auto third = hs::test::runGameScript("binds\npref Bind.Cutter\npref Bind.Brake\n", dir);
  ASSERT_EQ(third.size(), 3u);
  for (const json& action : third[0]["binds"]) {
    EXPECT_EQ(action["key"], action["default"]) << action.dump();
    EXPECT_EQ(action["pad"], "");
  }
  EXPECT_EQ(third[1]["absent"], true);
  EXPECT_EQ(third[2]["absent"], true);
}

// W/A/S/D drive beside the arrows until a drive action is bound to another
// key; the next run reads that from the settings file.
TEST(ConsoleBindings, TheDriveLettersGoWithTheirArrowWhenItsActionIsRebound) {
  std::string dir = hs::test::freshDataFolder("bindings-letters");
  auto first = hs::test::runGameScript("binds\nbind Forward I\nbind Left Pad.leftshoulder\n", dir);
  ASSERT_EQ(first.size(), 3u);
  std::map<std::string, json> before;
  for (const json& b : first[0].at("binds")) before[b["action"]] = b["keys"];
  EXPECT_EQ(before["Forward"], json({"Up", "W"}));
  EXPECT_EQ(before["Back"], json({"Down", "S"}));
  EXPECT_EQ(before["View"], json({"C"}));
  auto second = hs::test::runGameScript("binds\n", dir);
  ASSERT_EQ(second.size(), 1u);
  std::map<std::string, json> after;
  for (const json& b : second[0].at("binds")) after[b["action"]] = b["keys"];
  EXPECT_EQ(after["Forward"], json({"I"})) << "neither the arrow nor W";
  EXPECT_EQ(after["Left"], json({"Left", "A"})) << "a button binding leaves the keys";
  EXPECT_EQ(after["Back"], json({"Down", "S"}));
}

}  // namespace
