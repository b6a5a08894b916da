#include "game/mission/LevelScript.h"

#include "engine/core/Describe.h"
#include "game/mission/ObjectivePanelScript.h"

void LevelScript::onEnable() { subscription_ = ObjectivePanelScript::OnObjectiveActive.add([this] { ActiveObject(); }); }

void LevelScript::onDisable() { ObjectivePanelScript::OnObjectiveActive.remove(subscription_); }

void LevelScript::ActiveObject() {
  if (ObjectToActive) ObjectToActive->setActive(true);
}

namespace {
const bool registered = hs::describe<LevelScript>("LevelScript")
                            .field("ObjectToActive", &LevelScript::ObjectToActive)
                            .op("ActiveObject", &LevelScript::ActiveObject)
                            .done();
}
