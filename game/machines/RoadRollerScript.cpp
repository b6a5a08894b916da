/*
 * Counts flattened heaps towards mission completion. start publishes the instance, takes the total
 * from SandsObject and picks up the mission's bar; each FillingSand call then plays a sound,
 * raises the count and the bar, and checks for the last heap.
 */
#include "game/machines/RoadRollerScript.h"

#include "engine/core/Describe.h"
#include "game/machines/WorkCounter.h"
#include "game/mission/GamePlayScript.h"
#include "game/state/SoundManager.h"

void RoadRollerScript::start() {
  Instance = this;
  fillingsand = 0;
  // Taken before the controller check, so the count works even when there is no bar to fill.
  totalVal = WorkCounter::unitsOf(SandsObject, *this);
  GamePlayScript* g = GamePlayScript::instance;
  if (!g) return;
  filler = g->filler;
  // The heaps fill `filler`, so its own background is the one shown.
  WorkCounter::showBackground(filler);
}

void RoadRollerScript::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RoadRollerScript::FillingSand() {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlantsSound();
  fillingsand += 1;
  WorkCounter::raise(filler, WorkCounter::share(totalVal));
  // Equality holds for one report only: with a total of 8 the eighth completes the mission and a
  // ninth would not repeat it.
  if (static_cast<float>(fillingsand) == totalVal) WorkCounter::complete();
}

namespace {
using C = RoadRollerScript;
const bool registered = hs::describe<C>("RoadRollerScript")
                            .field("filler", &C::filler)
                            .field("fillingsand", &C::fillingsand)
                            .field("totalVal", &C::totalVal)
                            .field("SandsObject", &C::SandsObject)
                            .op("FillingSand", &C::FillingSand)
                            .done();
}  // namespace
