/*
 * Keeps two ad placements of the second network loaded and shows them on an AdCard. Initialize()
 * starts both loads, Show() uses up a loaded ad, and the card's ending starts the next load before
 * the caller hears the result. All of it works on one shared State, whose generation number lets
 * callbacks from before a reset() recognise that they are stale.
 */
#include "engine/ads/Advertisement.h"

#include <map>

#include "engine/ads/AdCard.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/platform/Config.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

struct Placement {
  bool loaded = false;
  // The pending request's id, or 0 when none is under way.
  int loadId = 0;
};

struct State {
  bool initialized = false;
  bool testMode = false;
  std::string gameId;
  std::map<std::string, Placement> placements;
  int generation = 0;  // answers to loads from before a reset are dropped
};

State& state() {
  static State s;
  return s;
}

bool known(const std::string& placementId) {
  return placementId == Advertisement::kDefaultPlacement || placementId == Advertisement::kRewardedPlacement;
}

// Does nothing while an ad is loaded or on its way, so callers may ask as often as they like.
void load(const std::string& placementId) {
  Placement& p = state().placements[placementId];
  if (p.loaded || p.loadId) return;
  int generation = state().generation;
  p.loadId = LocalAdNetwork::requestLoad(LocalAdNetwork::kSecond, state().gameId,
                                         [placementId, generation](bool filled, const std::string& error) {
                                           if (generation != state().generation) return;
                                           // Looked up again by id, as the callback runs later and
                                           // holds no reference into the map. A failed load leaves
                                           // both fields clear, so the next IsReady() asks again.
                                           Placement& q = state().placements[placementId];
                                           q.loadId = 0;
                                           q.loaded = filled;
                                           if (!filled)
                                             Log::info("Second ad network: " + placementId + " not loaded: " + error);
                                         });
}

Advertisement::ShowResult resultOf(AdCard::Outcome outcome) {
  switch (outcome) {
    case AdCard::Outcome::Finished:
      return Advertisement::ShowResult::Finished;
    case AdCard::Outcome::Skipped:
      return Advertisement::ShowResult::Skipped;
    case AdCard::Outcome::Failed:
      return Advertisement::ShowResult::Failed;
  }
  return Advertisement::ShowResult::Failed;
}

}  // namespace

const char* showResultName(Advertisement::ShowResult result) {
  switch (result) {
    case Advertisement::ShowResult::Failed:
      return "Failed";
    case Advertisement::ShowResult::Skipped:
      return "Skipped";
    case Advertisement::ShowResult::Finished:
      return "Finished";
  }
  return "Failed";
}

// Only the first call counts until reset(); a later one with another game id is ignored. The id is
// stored before the loads, which send it along.
void Advertisement::Initialize(const std::string& gameId, bool testMode) {
  auto& st = state();
  if (st.initialized) return;
  st.initialized = true;
  st.gameId = gameId;
  st.testMode = testMode;
  load(kDefaultPlacement);
  load(kRewardedPlacement);
}

bool Advertisement::isInitialized() { return state().initialized; }
bool Advertisement::testMode() { return state().testMode; }
const std::string& Advertisement::gameId() { return state().gameId; }

// Asking has a side effect: a known placement that is not loaded starts loading, so polling this
// also retries after a failure. hasLoaded() only looks.
bool Advertisement::IsReady(const std::string& placementId) {
  if (!state().initialized || !known(placementId)) return false;
  if (state().placements[placementId].loaded) return true;
  load(placementId);
  return false;
}

bool Advertisement::hasLoaded(const std::string& placementId) {
  auto it = state().placements.find(placementId);
  return it != state().placements.end() && it->second.loaded;
}

void Advertisement::Show(const std::string& placementId) { Show(placementId, {}); }

void Advertisement::Show(const std::string& placementId, ShowOptions options) {
  auto report = options.resultCallback;
  if (!state().initialized || !known(placementId) || !state().placements[placementId].loaded) {
    Log::error("Second ad network: placement " + placementId + " is not ready");
    if (report) report(ShowResult::Failed);
    return;
  }
  bool rewarded = placementId == kRewardedPlacement;
  AdCard::CardLayout cardLayout;
  cardLayout.network = LocalAdNetwork::kSecond;
  cardLayout.unitId = placementId;
  cardLayout.kind = rewarded ? AdCard::Kind::Rewarded : AdCard::Kind::Interstitial;
  cardLayout.rewardSeconds = Config::getNumber("ads.rewarded_seconds", 15.0);
  int generation = state().generation;
  // No onEarned is set, so a caller learns of a reward through Finished. After a reset() neither
  // the reload nor the report happens.
  cardLayout.onEnded = [placementId, report, generation](AdCard::Outcome outcome) {
    if (generation != state().generation) return;
    load(placementId);
    if (report) report(resultOf(outcome));
  };
  AdCard::open(std::move(cardLayout));
  // Cleared only once open() has returned: if another card is showing, open() throws and this ad
  // stays loaded for later.
  state().placements[placementId].loaded = false;
}

void Advertisement::reset() {
  // Carried over the fresh State, which would start again at 0 and could match the number an old
  // callback holds.
  int generation = state().generation + 1;
  for (auto& [id, p] : state().placements)
    if (p.loadId) LocalAdNetwork::cancel(p.loadId);
  state() = State{};
  state().generation = generation;
}

}  // namespace hs
