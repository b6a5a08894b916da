#include <algorithm>

#include "engine/platform/Log.h"
#include "game/mission/LevelsHandlerScript.h"
#include "game/mission/ObjectivePanelScript.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

struct SiteLevel {
  const char* mode;
  int modeIndex;
  int level;
};

void PrintTo(const SiteLevel& l, std::ostream* os) { *os << l.mode << " " << l.level; }

// The ad networks' own set-up complaints of the development configuration
// are not the level's business.
bool isAdSetUp(const std::string& text) { return text.rfind("Ad ", 0) == 0; }

// Every level whose mission is a site task loads with its tasks, lets the
// player in and runs for a while without a level defect or any other error.
class SiteLevelsTest : public MissionFixture, public ::testing::WithParamInterface<SiteLevel> {};

TEST_P(SiteLevelsTest, LoadsItsTasksAndRunsWithoutAnError) {
  const SiteLevel& l = GetParam();
  startMission(l.mode, l.modeIndex, l.level);
  ASSERT_TRUE(LevelsHandlerScript::_Level);
  std::string root = "/Level" + std::to_string(l.level);
  ASSERT_NE(at(root + "/SiteTasks"), nullptr);
  ObjectivePanelScript::instance->OkClicked();
  letIn();
  step(3.0);
  EXPECT_TRUE(shown(root + "/StartObject"));
  EXPECT_FALSE(GamePlayScript::GameComplete);
  for (const auto& line : hs::Log::history()) {
    if (isAdSetUp(line.text)) continue;
    EXPECT_NE(line.level, hs::LogLevel::Error) << line.text;
  }
}

const SiteLevel kLevels[] = {
    {"FirstMode", 0, 4},  {"FirstMode", 0, 5},  {"FirstMode", 0, 6},  {"FirstMode", 0, 7},  {"FirstMode", 0, 9},
    {"FirstMode", 0, 10}, {"SecondMode", 1, 1}, {"SecondMode", 1, 2}, {"SecondMode", 1, 3}, {"SecondMode", 1, 5},
    {"SecondMode", 1, 6}, {"SecondMode", 1, 7}, {"SecondMode", 1, 8}, {"SecondMode", 1, 9}, {"SecondMode", 1, 10},
    {"ThirdMode", 2, 1},  {"ThirdMode", 2, 2},  {"ThirdMode", 2, 3},  {"ThirdMode", 2, 4},  {"ThirdMode", 2, 5},
    {"ThirdMode", 2, 6},  {"ThirdMode", 2, 7},  {"ThirdMode", 2, 8},  {"ThirdMode", 2, 9},  {"ThirdMode", 2, 10},
    {"SecondMode", 1, 4},
};

INSTANTIATE_TEST_SUITE_P(Levels, SiteLevelsTest, ::testing::ValuesIn(kLevels), [](const auto& info) {
  return std::string(info.param.mode) + std::to_string(info.param.level);
});

}  // namespace
