/*
 * Turns the stored level number and the chosen mode name into one instantiated level: awake picks
 * the mode's prefab list, checks the number against it and publishes the new object through the
 * static _Level. An early return leaves _Level as it was.
 */
#include "game/mission/LevelsHandlerScript.h"

#include "engine/core/Describe.h"
#include "engine/platform/Log.h"
#include "game/state/DatabaseManager.h"
#include "game/state/RunState.h"

const std::vector<hs::PrefabRef>* LevelsHandlerScript::listForMode() const {
  const std::string& mode = RunState::choiceModeName;
  if (mode == "FirstMode") return &rigTransport;
  if (mode == "SecondMode") return &TrackConstruction;
  if (mode == "ThirdMode") return &TunnelStation;
  // For an unknown mode name awake returns without creating a level or logging anything.
  return nullptr;
}

void LevelsHandlerScript::awake() {
  currentLevel = DatabaseManager::GetLevelNo();
  const auto* list = listForMode();
  if (!list) return;
  if (currentLevel < 1 || currentLevel > static_cast<int>(list->size())) {
    hs::Log::error("No level template for level " + std::to_string(currentLevel) + " of " + RunState::choiceModeName);
    return;
  }
  // Levels count from 1 and the list from 0: level 3 takes entry 2.
  _Level = (*list)[currentLevel - 1].instantiate();
  if (_Level) _Level->setActive(true);
}

namespace {
using L = LevelsHandlerScript;
const bool registered = hs::describe<L>("LevelsHandlerScript")
                            .field("rigTransport", &L::rigTransport)
                            .field("TrackConstruction", &L::TrackConstruction)
                            .field("TunnelStation", &L::TunnelStation)
                            .field("currentLevel", &L::currentLevel)
                            .staticValue("_Level", &L::_Level)
                            .done();
}  // namespace
