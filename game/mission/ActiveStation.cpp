/*
 * Decides once, at start, whether obj gets the state isActive, and otherwise leaves it as it was.
 * With levelnum 4 and isActive false, levels 1 to 3 change nothing and level 4 onward hides obj;
 * in another mode level is not even read.
 */
#include "game/mission/ActiveStation.h"

#include "engine/core/Describe.h"
#include "game/state/DatabaseManager.h"
#include "game/state/RunState.h"

void ActiveStation::start() {
  if (RunState::choiceModeName != modeName) return;
  level = DatabaseManager::GetLevelNo();
  if (level >= levelnum && obj) obj->setActive(isActive);
}

namespace {
const bool registered = hs::describe<ActiveStation>("ActiveStation")
                            .field("modeName", &ActiveStation::modeName)
                            .field("levelnum", &ActiveStation::levelnum)
                            .field("obj", &ActiveStation::obj)
                            .field("isActive", &ActiveStation::isActive)
                            .field("level", &ActiveStation::level)
                            .done();
}
