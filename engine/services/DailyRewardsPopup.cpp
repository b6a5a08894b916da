/*
 * Draws the reward calendar as tiles, a button and a status line, keeping no claim state of its
 * own: each refresh asks DailyRewards again and repaints everything. Opening and claiming both end
 * up in the same refresh, so the widgets follow the stored calendar. Only the panel is switched on
 * and off, and unassigned widgets are skipped.
 */
#include "engine/services/DailyRewardsPopup.h"

#include <string>

#include "engine/core/Describe.h"
#include "engine/services/DailyRewards.h"

namespace hs {

DailyRewardsPopup::TileState DailyRewardsPopup::tileState(int day) {
  // After today's claim the collected run ends at the day just paid (all seven
  // on the last day of a cycle); before it, the run ends before the next day.
  bool claimable = DailyRewards::canClaim();
  // With day 3 paid yesterday, nextDay() is 4 and tiles 1 to 3 are collected; once 4 is claimed,
  // lastClaimedDay() gives 4. The day after a full cycle nextDay() is 1, so the run is 0 and all
  // the tiles start over.
  int collectedUpTo = claimable ? DailyRewards::nextDay() - 1 : DailyRewards::lastClaimedDay();
  if (day <= collectedUpTo) return TileState::Collected;
  if (claimable && day == DailyRewards::nextDay()) return TileState::Claimable;
  return TileState::Upcoming;
}

void DailyRewardsPopup::start() {
  // Painted even when the popup stays closed, so the widgets already match the calendar if the
  // panel is shown some other way.
  Refresh();
  if (openWhenClaimable && DailyRewards::canClaim()) Open();
}

void DailyRewardsPopup::Open() {
  Refresh();
  if (panel) panel->setActive(true);
}

void DailyRewardsPopup::Close() {
  if (panel) panel->setActive(false);
}

void DailyRewardsPopup::Claim() {
  // The result is not needed: a refused claim returns 0 and changes nothing, and the refresh then
  // redraws the same state.
  DailyRewards::claim();
  Refresh();
}

void DailyRewardsPopup::Refresh() {
  for (size_t i = 0; i < days.size(); ++i) {
    // Tiles are indexed from 0 but calendar days from 1.
    TileState s = tileState(static_cast<int>(i) + 1);
    if (Image* tile = days[i].get())
      tile->color = s == TileState::Collected   ? collectedColor
                    : s == TileState::Claimable ? claimableColor
                                                : upcomingColor;
    // The marks list may be shorter than the tile list or have gaps; those tiles show their state
    // by colour alone.
    if (i < collectedMarks.size() && collectedMarks[i]) collectedMarks[i]->setActive(s == TileState::Collected);
  }
  bool claimable = DailyRewards::canClaim();
  if (claimButton) claimButton->interactable = claimable;
  if (statusText)
    statusText->text = claimable ? "Day " + std::to_string(DailyRewards::nextDay()) + " reward is ready!"
                                 : "Come back tomorrow for day " + std::to_string(DailyRewards::nextDay());
}

namespace {
using D = DailyRewardsPopup;
const bool registered = describe<D>("DailyRewardsPopup")
                            .field("panel", &D::panel)
                            .field("days", &D::days)
                            .field("collectedMarks", &D::collectedMarks)
                            .field("claimButton", &D::claimButton)
                            .field("statusText", &D::statusText)
                            .field("collectedColor", &D::collectedColor)
                            .field("claimableColor", &D::claimableColor)
                            .field("upcomingColor", &D::upcomingColor)
                            .field("openWhenClaimable", &D::openWhenClaimable)
                            .op("Open", &D::Open)
                            .op("Close", &D::Close)
                            .op("Claim", &D::Claim)
                            .op("Refresh", &D::Refresh)
                            .done();
}  // namespace

}  // namespace hs
