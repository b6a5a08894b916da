/*
 * Counts covered sand patches towards mission completion, showing progress on the mission's stone
 * bar. start sets the count, the total and the bar before any report is due; each FillingSand call
 * then advances the count and the bar together.
 */
#include "game/machines/SandFillerScript.h"

#include "engine/core/Describe.h"
#include "game/machines/WorkCounter.h"
#include "game/mission/GamePlayScript.h"

void SandFillerScript::start() {
  Instance = this;
  fillingsand = 0;
  totalVal = WorkCounter::unitsOf(SandsObject, *this);
  GamePlayScript* g = GamePlayScript::instance;
  if (!g) return;
  filler = g->Stonefiller;
  // The bar belongs to the mission controller and other machines use it too, so it may not be
  // empty yet.
  if (filler) filler->setFillAmount(0.0f);
  if (g->StoneFillerBg) g->StoneFillerBg->setActive(true);
}

void SandFillerScript::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SandFillerScript::FillingSand() {
  fillingsand += 1;
  WorkCounter::raise(filler, WorkCounter::share(totalVal));
  // isCharacter is tested last, so the mission completes for every machine and only the sprint
  // call depends on it.
  if (static_cast<float>(fillingsand) == totalVal && WorkCounter::complete() && isCharacter)
    GamePlayScript::instance->Sprint(false);
}

namespace {
using C = SandFillerScript;
const bool registered = hs::describe<C>("SandFillerScript")
                            .field("filler", &C::filler)
                            .field("fillingsand", &C::fillingsand)
                            .field("totalVal", &C::totalVal)
                            .field("SandsObject", &C::SandsObject)
                            .field("isCharacter", &C::isCharacter)
                            .op("FillingSand", &C::FillingSand)
                            .done();
}  // namespace
