// Console scripts that play each way a player used to get stuck or treated
// unfairly, then check the fair outcome (the "#=" lines of the script).
#include <gtest/gtest.h>

#include "tests/support/RunGame.h"
#include "tests/support/ScriptExpectations.h"

namespace {

class DeadEndScriptsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DeadEndScriptsTest, EndsInAFairPlayableState) {
  EXPECT_TRUE(hs::test::playScriptWithExpectations(GetParam())) << "the script states no outcome";
}

INSTANTIATE_TEST_SUITE_P(Flow, DeadEndScriptsTest,
                         ::testing::Values("flow_mode_panel.txt", "flow_timeup_fail.txt", "flow_skip_last_level.txt",
                                           "flow_daily_double.txt", "flow_rewarded_failed_show.txt",
                                           "flow_ads_hold_time.txt", "flow_escape_keys.txt", "flow_loading_tips.txt",
                                           "flow_focus_during_loading.txt"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(5, name.find('.') - 5);
                         });

// Two starts of the game on one data folder.
TEST(DeadEndScripts, NoMenuInterstitialBeforeThePrivacyNoticeIsAnsweredThenAsUsual) {
  std::string folder = hs::test::freshDataFolder("privacy");
  EXPECT_TRUE(hs::test::playScriptWithExpectations("flow_privacy_first_start.txt", folder));
  EXPECT_TRUE(hs::test::playScriptWithExpectations("flow_privacy_next_start.txt", folder));
}

}  // namespace
