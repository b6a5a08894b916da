/*
 * Counts laid track sections towards a fixed goal. Each FillingSand call shows the placement
 * effect, schedules offIt to hide it, and advances the count and the mission's stone bar.
 */
#include "game/machines/SlabeManger.h"

#include "engine/core/Describe.h"
#include "engine/platform/Log.h"
#include "game/machines/WorkCounter.h"
#include "game/mission/GamePlayScript.h"

namespace {
// Sized for 21 sections: 20 steps reach 0.96 and the 21st passes 1 at 1.008.
constexpr float kStep = 0.048f;
// Compared with a strict greater-than, so completion falls on report 21.
constexpr int kLastBeforeCompletion = 20;
constexpr float kEffectSeconds = 0.6f;
}  // namespace

void SlabeManger::start() {
  Instance = this;
  fillingsand = 0;
  if (GamePlayScript* g = GamePlayScript::instance) filler = g->Stonefiller;
  // The bar lives under its background, hidden until a task shows it; the
  // player must see the sections add up.
  WorkCounter::showBackground(filler);
}

void SlabeManger::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SlabeManger::FillingSand() {
  if (animationObject) animationObject->setActive(true);
  invoke("offIt", kEffectSeconds);
  fillingsand += 1;
  WorkCounter::raise(filler, kStep);
  // Reports after the 21st still pass the count test, so GameComplete is what keeps them from
  // completing a finished mission again.
  if (fillingsand > kLastBeforeCompletion && !GamePlayScript::GameComplete) {
    hs::Log::info("Level Complete");
    WorkCounter::complete();
  }
}

void SlabeManger::offIt() {
  if (animationObject) animationObject->setActive(false);
}

namespace {
using C = SlabeManger;
const bool registered = hs::describe<C>("SlabeManger")
                            .field("filler", &C::filler)
                            .field("fillingsand", &C::fillingsand)
                            .field("animationObject", &C::animationObject)
                            .op("FillingSand", &C::FillingSand)
                            .op("offIt", &C::offIt)
                            .done();
}  // namespace
