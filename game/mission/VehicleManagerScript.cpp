/*
 * Turns calls of ShowText, registered as an operation, into mission progress: the first activates
 * ParkingPositions[0], the second completes the mission. Except for that second call, each one
 * also starts Encourage, which shows a message for two seconds in the text that start() took from
 * the objective panel.
 */
#include "game/mission/VehicleManagerScript.h"

#include "engine/core/Describe.h"
#include "engine/platform/Log.h"
#include "game/mission/ObjectivePanelScript.h"
#include "game/mission/SiteRules.h"

namespace {
using M = VehicleManagerScript;
const bool registered = hs::describe<M>("VehicleManagerScript")
                            .field("ParkingPositions", &M::ParkingPositions)
                            .field("materialCount", &M::materialCount)
                            .field("objText", &M::objText)
                            .op("ShowText", &M::ShowText)
                            .done();
}  // namespace

void VehicleManagerScript::start() {
  instance = this;
  if (ObjectivePanelScript::instance) objText = ObjectivePanelScript::instance->ObjectiveText;
  else site::levelDefect(*this, "no objective dialog");
}

void VehicleManagerScript::onDestroy() {
  // A newer instance may have taken the pointer already; it must not be cleared then.
  if (instance == this) instance = nullptr;
}

void VehicleManagerScript::ShowText() {
  materialCount += 1;
  if (materialCount == 1) {
    if (ParkingPositions.empty() || !ParkingPositions[0]) site::levelDefect(*this, "no parking position 0");
    else ParkingPositions[0]->setActive(true);
  }
  // A third call shows the message again; completion happens at exactly 2.
  if (materialCount != 2) {
    startRoutine(Encourage("Load another Vehicle"));
    return;
  }
  hs::Log::info("Completed...");
  site::completeMission(*this);
}

hs::Routine VehicleManagerScript::Encourage(std::string message) {
  if (objText) objText->text = message;
  co_await hs::WaitForSeconds{2.0};
  if (objText) objText->text = "";
}
