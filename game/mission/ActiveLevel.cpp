/*
 * Swaps a level's two objects behind the mission's fade. The swap waits 0.5 seconds, and the fade
 * panel, shown for 1.5, goes on covering the screen for another second. Without a mission instance
 * it happens uncovered.
 */
#include "game/mission/ActiveLevel.h"

#include "engine/core/Describe.h"
#include "game/mission/GamePlayScript.h"

void ActiveLevel::ActiveNext() { startRoutine(ActiveNextRoutine()); }

hs::Routine ActiveLevel::ActiveNextRoutine() {
  if (GamePlayScript::instance) GamePlayScript::instance->Fading();
  co_await hs::WaitForSeconds{0.5};
  if (obj) obj->setActive(true);
  if (hideobj) hideobj->setActive(false);
}

namespace {
const bool registered = hs::describe<ActiveLevel>("ActiveLevel")
                            .field("obj", &ActiveLevel::obj)
                            .field("hideobj", &ActiveLevel::hideobj)
                            .op("ActiveNext", &ActiveLevel::ActiveNext)
                            .done();
}
