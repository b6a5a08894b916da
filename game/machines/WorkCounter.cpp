/*
 * Helpers for the work counters that tolerate missing references: an absent bar is skipped, and
 * absent units are logged and count as zero.
 */
#include "game/machines/WorkCounter.h"

#include "engine/platform/Log.h"
#include "game/mission/GamePlayScript.h"

float WorkCounter::unitsOf(const hs::Ref<hs::GameObject>& units, const hs::Component& counter) {
  if (!units) {
    hs::Log::error(counter.typeName() + " on " + counter.gameObject()->path() + " has no SandsObject");
    return 0.0f;
  }
  return static_cast<float>(units->children().size());
}

void WorkCounter::raise(const hs::Ref<hs::Image>& bar, float step) {
  // Adds to the current fill; with 4 units share() gives 0.25, so four raises fill an empty bar.
  if (bar) bar->setFillAmount(bar->fillAmount() + step);
}

void WorkCounter::showBackground(const hs::Ref<hs::Image>& bar) {
  if (!bar) return;
  if (hs::GameObject* background = bar->gameObject()->parent()) background->setActive(true);
}

bool WorkCounter::complete() {
  if (!GamePlayScript::instance || GamePlayScript::GameComplete) return false;
  GamePlayScript::instance->ShowGameComplete();
  return true;
}
