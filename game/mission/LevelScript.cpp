/*
 * Turns ObjectToActive on when the objective panel raises OnObjectiveActive, listening only while
 * enabled.
 */
#include "game/mission/LevelScript.h"

#include "engine/core/Describe.h"
#include "game/mission/ObjectivePanelScript.h"

void LevelScript::onEnable() {
  objectiveShown_ = ObjectivePanelScript::OnObjectiveActive.connect([this] { ActiveObject(); });
}

// The handler captures this, so the connection is dropped before it could call into a disabled
// component.
void LevelScript::onDisable() { objectiveShown_.reset(); }

void LevelScript::ActiveObject() {
  if (ObjectToActive) ObjectToActive->setActive(true);
}

namespace {
const bool registered = hs::describe<LevelScript>("LevelScript")
                            .field("ObjectToActive", &LevelScript::ObjectToActive)
                            .op("ActiveObject", &LevelScript::ActiveObject)
                            .done();
}
