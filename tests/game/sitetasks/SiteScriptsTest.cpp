#include <gtest/gtest.h>

#include "tests/support/ScriptExpectations.h"

namespace {

class SiteScriptsTest : public ::testing::TestWithParam<const char*> {};

std::string scriptName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  return name.substr(5, name.find('.') - 5);  // "site_" off, the extension off
}

TEST_P(SiteScriptsTest, PlaysTheLevelToCompletionWithThePlayersControls) {
  EXPECT_TRUE(hs::test::playScriptWithExpectations(GetParam())) << "the script states no outcome";
}

INSTANTIATE_TEST_SUITE_P(Families, SiteScriptsTest,
                         ::testing::Values("site_third3_roof_bars.txt", "site_third4_wall_bars.txt"), scriptName);

// Dead ends a player once met: each plays the case through to its fair outcome.
INSTANTIATE_TEST_SUITE_P(DeadEnds, SiteScriptsTest, ::testing::Values("site_hook_after_rest.txt"), scriptName);

}  // namespace
