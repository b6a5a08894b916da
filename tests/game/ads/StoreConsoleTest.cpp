/*
 * Plays one rewarded video from the main menu's store through a console script and checks the
 * shown and the saved count. Answers come back one per command, so the indexes into `a` follow the
 * script's order from 0, and adding a command shifts them.
 */
#include <gtest/gtest.h>

#include "tests/support/RunGame.h"

namespace {

TEST(StoreConsole, TheStoreOnTheMainMenuCountsWatchedVideos) {
  auto a = hs::test::runGameScript(
      "load MainMenu\n"
      "step 1\n"
      "click /Canvas/TopBar/Store\n"
      "get /Canvas/StorePanel/Panel/Offer0/Progress\n"  // 3
      "click /Canvas/StorePanel/Panel/Offer0/Watch\n"
      "ad finish\n"
      "get /Canvas/StorePanel/Panel/Offer0/Progress\n"  // 6
      "pref GetWatchVideo0\n"                           // 7
      "click /Canvas/StorePanel/Panel/Close\n"
      "get /Canvas/StorePanel\n",  // 9
      hs::test::freshDataFolder("store"));
  ASSERT_EQ(a.size(), 10u);
  for (const auto& answer : a) EXPECT_FALSE(answer.contains("error")) << answer.dump();
  EXPECT_EQ(a[3]["text"], "0 / 3");
  EXPECT_EQ(a[6]["text"], "1 / 3");
  EXPECT_EQ(a[7]["value"], 1);
  EXPECT_EQ(a[9]["activeInHierarchy"], false);
}

}  // namespace
