/*
 * Runs the daily rewards popup against a fixed calendar date: whether it opens by itself, how it
 * shows each of seven days, and what a claim changes. The date and the claims belong to
 * DailyRewards, which is static, while the popup turns them into tile colours, marks, button state
 * and status text. Claims go through the real button or straight to DailyRewards, depending on
 * whether the popup is already loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/services/DailyRewards.h"
#include "engine/services/DailyRewardsPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;
using State = DailyRewardsPopup::TileState;

// A popup with seven tiles, each with its "collected" mark.
json popupScene() {
  // The popup gets its tiles and marks as two parallel lists of paths in day order, so index 0 in
  // both stands for day 1.
  json days = json::array(), marks = json::array(), tiles = json::array();
  for (int d = 1; d <= 7; ++d) {
    std::string tile = "/Popup/Day" + std::to_string(d);
    days.push_back(tile);
    marks.push_back(tile + "/Mark");
    tiles.push_back({{"name", "Day" + std::to_string(d)},
                     {"components", {{{"type", "Image"}}}},
                     {"children", {{{"name", "Mark"}, {"active", false}}}}});
  }
  // The click reaches the popup by object path and operation name, so renaming either one breaks
  // the button.
  json claim = {{"type", "Button"}, {"onClick", {{{"target", "/Calendar"}, {"op", "DailyRewardsPopup.Claim"}}}}};
  tiles.push_back({{"name", "Claim"}, {"components", {claim}}});
  tiles.push_back({{"name", "Status"}, {"components", {{{"type", "Text"}}}}});
  // The component lives on Calendar, apart from the panel, which starts inactive; a panel found
  // active was therefore opened by the popup.
  return {{"objects",
           {{{"name", "Calendar"},
             {"components",
              {{{"type", "DailyRewardsPopup"},
                {"panel", "/Popup"},
                {"days", days},
                {"collectedMarks", marks},
                {"claimButton", "/Popup/Claim"},
                {"statusText", "/Popup/Status"}}}}},
            {{"name", "Popup"}, {"active", false}, {"children", tiles}}}}};
}

class DailyRewardsPopupTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    DailyRewards::setToday(*CalendarDate::parse("2026-05-01"));
  }
  void TearDown() override {
    // The fixed date is static and would otherwise carry over into later tests.
    DailyRewards::useSystemClock();
    EngineFixture::TearDown();
  }
  DailyRewardsPopup& open() {
    loadJson("Menu", popupScene());
    frames(1);
    return *at("/Calendar")->getComponent<DailyRewardsPopup>();
  }
  // Days count from 1 but the vector from 0, so states()[0] is day 1. The state is static and can
  // be read without a popup.
  static std::vector<State> states() {
    std::vector<State> s;
    for (int d = 1; d <= 7; ++d) s.push_back(DailyRewardsPopup::tileState(d));
    return s;
  }
  static bool marked(int day) { return at("/Popup/Day" + std::to_string(day) + "/Mark")->activeSelf(); }
};

TEST_F(DailyRewardsPopupTest, OpensByItselfWhenARewardWaitsAndShowsWhichDayIsClaimable) {
  DailyRewardsPopup& popup = open();
  EXPECT_TRUE(at("/Popup")->activeSelf());
  EXPECT_EQ(states()[0], State::Claimable);
  EXPECT_EQ(states()[1], State::Upcoming);
  // The scene sets no colour, so the expected one is taken from the popup itself.
  EXPECT_EQ(at("/Popup/Day1")->getComponent<Image>()->color, popup.claimableColor);
  EXPECT_TRUE(at("/Popup/Claim")->getComponent<Button>()->interactable);
  EXPECT_EQ(at("/Popup/Status")->getComponent<Text>()->text, "Day 1 reward is ready!");
}

TEST_F(DailyRewardsPopupTest, ClaimingMarksTheDayAndLocksTheButtonUntilTomorrow) {
  open();
  int claimed = 0;
  // The handler holds a reference to the local `claimed`, so it must be removed before this test
  // returns.
  int id = DailyRewards::onClaim.add([&](int day) { claimed = day; });
  EXPECT_TRUE(at("/Popup/Claim")->getComponent<Button>()->click());
  EXPECT_FALSE(at("/Popup/Claim")->getComponent<Button>()->click());  // locked until tomorrow
  DailyRewards::onClaim.remove(id);
  EXPECT_EQ(claimed, 1);
  EXPECT_EQ(states()[0], State::Collected);
  EXPECT_EQ(states()[1], State::Upcoming);  // tomorrow, not now
  EXPECT_TRUE(marked(1));
  EXPECT_FALSE(marked(2));
  EXPECT_FALSE(at("/Popup/Claim")->getComponent<Button>()->interactable);
  EXPECT_EQ(at("/Popup/Status")->getComponent<Text>()->text, "Come back tomorrow for day 2");
}

TEST_F(DailyRewardsPopupTest, StaysClosedWhenTodayIsClaimedAndShowsTheFullWeekOnDaySeven) {
  // Claims seven days in a row before the popup is loaded, so it starts with today's reward
  // already taken and has no reason to open.
  for (int d = 1; d <= 7; ++d) {
    DailyRewards::setToday(*CalendarDate::parse("2026-05-0" + std::to_string(d)));
    DailyRewards::claim();
  }
  open();
  EXPECT_FALSE(at("/Popup")->activeSelf());
  EXPECT_EQ(states(), std::vector<State>(7, State::Collected));
  EXPECT_TRUE(marked(7));
  // The next day a new week begins: nothing collected, day 1 claimable.
  DailyRewards::setToday(*CalendarDate::parse("2026-05-08"));
  // Opened by hand with no frame in between, so Open itself must refresh the tiles and clear last
  // week's marks.
  at("/Calendar")->getComponent<DailyRewardsPopup>()->Open();
  EXPECT_EQ(states()[0], State::Claimable);
  EXPECT_FALSE(marked(7));
}

}  // namespace
}  // namespace hs::test
