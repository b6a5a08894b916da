/*
 * Reads the stored controls value once at start and shows only the tick at that index; a value
 * outside 0 to 2 or beyond the list leaves the ticks untouched.
 */
#include "game/mission/PausedScript.h"

#include "engine/core/Describe.h"
#include "engine/store/SettingsStore.h"
#include "game/state/PrefKeys.h"

void PausedScript::start() {
  int c = hs::SettingsStore::getInt(PrefKeys::Controls, 0);
  if (c < 0 || c > 2 || c >= static_cast<int>(Ticks.size())) return;
  for (auto& t : Ticks)
    if (t) t->setActive(false);
  if (Ticks[c]) Ticks[c]->setActive(true);
}

namespace {
const bool registered = hs::describe<PausedScript>("PausedScript").field("Ticks", &PausedScript::Ticks).done();
}
