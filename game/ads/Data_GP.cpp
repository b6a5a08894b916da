/*
 * Pays out a watched video by looking up AdType in a table of handlers. A handler reads its
 * screen's instance when it runs, not when the table is built, so a screen created since then is
 * still reached. AdType is not reset after a payout, so a screen must set its code before it asks
 * for a video.
 */
#include "game/ads/Data_GP.h"

#include <functional>
#include <map>

#include "engine/core/Describe.h"
#include "engine/platform/Log.h"
#include "game/ads/StoreScript.h"
#include "game/menus/ChoicemodeSelection.h"
#include "game/menus/MainMenuScript.h"
#include "game/menus/VehicleSelectionScript.h"
#include "game/mission/GamePlayScript.h"
#include "game/state/DatabaseManager.h"

namespace {

// Each handler acts on its screen's instance; a screen that is gone is skipped.
template <class Screen>
void on(Screen* screen, void (Screen::*handler)()) {
  if (screen) (screen->*handler)();
}

const std::map<int, std::function<void()>>& handlers() {
  using M = MainMenuScript;
  using V = VehicleSelectionScript;
  using C = ChoicemodeSelection;
  using G = GamePlayScript;
  // Built on the first call and kept for the rest of the run, so it does not depend on the order
  // in which files initialise their statics.
  static const std::map<int, std::function<void()>> table = {
      {2, [] { on(M::instance, &M::AddCashOnRewardedVideo); }},
      {3, [] { on(G::instance, &G::Add10MintsOnVideo); }},
      {5, [] { on(V::instance, &V::AddCashOnRewardedVideo); }},
      {6, [] { on(StoreScript::instance, &StoreScript::WatchStatus); }},
      {7, [] { DatabaseManager::SetCash(1000); }},
      {8,
       [] {
         // Cash is changed before the text is refreshed, and it is given even when the vehicle
         // screen is gone.
         DatabaseManager::SetCash(1000);
         on(V::instance, &V::UpdateCashText);
       }},
      {9, [] { on(M::instance, &M::Add1000CashOnRewardedVideo); }},
      {10, [] { on(G::instance, &G::UnlockVehicleOnRewardedVideo); }},
      {11, [] { on(G::instance, &G::DoubleCashReward); }},
      {12, [] { on(G::instance, &G::SkipLevelOnVideo); }},
      {14, [] { on(C::instance, &C::UnlockLevelOnVideo_Success); }},
      {17, [] { on(M::instance, &M::SuccessRewardFreeVehicle); }},
      {18, [] { on(M::instance, &M::DoubleRewardAdded); }},
      {19, [] { on(C::instance, &C::UnlockSecondModeOnVideo); }},
      {20, [] { on(C::instance, &C::UnlockThirdmodeOnVideo); }},
  };
  return table;
}

}  // namespace

bool Data_GP::hasHandler(int code) { return handlers().count(code) > 0; }

void Data_GP::RewardedAdWatched() {
  hs::Log::info("Reward Received");
  auto it = handlers().find(AdType);
  // A code without a handler, such as the initial 0, leaves only the log line.
  if (it != handlers().end()) it->second();
}

namespace {
const bool registered = hs::describe<Data_GP>("Data_GP").staticValue("AdType", &Data_GP::AdType).done();
}
