/*
 * Runs a two-slider dump truck and the parking that ends its part of the mission. Each frame the
 * sliders move the body and tailgate while the park bar is updated from the ispark flag. Trigger
 * reports set and clear that flag, and the first stay report that finds the bar full parks the
 * truck. Parking then either completes the mission or passes control to a second vehicle.
 */
#include "game/machines/TuckScript.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "game/machines/JointMotion.h"
#include "game/machines/ParkHold.h"
#include "game/machines/SliderHandler.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/ObjectivePanelScript.h"

namespace {
constexpr float kParkRate = 0.2f;
constexpr float kDeadZone = 0.4f;
// The last two values are the body's angle limits, -35 to 0 degrees, in the place where the
// tailgate passes min and max.
const JointMotion kBody{kDeadZone, -50.0f, 50.0f, -35.0f, 0.0f};
}  // namespace

// Overwrites whatever min and max were loaded with. Without a mission controller it returns early
// and keeps the filler already assigned.
void TuckScript::start() {
  min = -90.0f;
  max = 0.0f;
  GamePlayScript* g = GamePlayScript::instance;
  if (!g) return;
  g->HideAllControls();
  if (g->TruckControls) g->TruckControls->setActive(true);
  filler = g->filler;
}

void TuckScript::update() {
  float dt = hs::Time::deltaTime();
  ParkHold::fill(filler, ispark, kParkRate, dt);
  tipBody(SliderHandler::Slider1Val, dt);
  turnLocalAxis(TruckGate.get(), 0, JointMotion{kDeadZone, 50.0f, -50.0f, min, max}, SliderHandler::Slider2Val, dt);
}

// The body's limits hold for its angle in the world, so on a slope it tips
// as far relative to the ground's level, not to the chassis.
void TuckScript::tipBody(float slider, float dt) {
  if (!truckBackSide) return;
  hs::Transform& t = truckBackSide->transform();
  glm::vec3 e = t.eulerAngles();
  // Only x is driven; y and z are written back as read, so the truck's heading is kept.
  t.setEulerAngles({movedAngle(e.x, kBody, slider, dt), e.y, e.z});
}

void TuckScript::onTriggerEnter(hs::Collider& other) { ParkHold::hint(*this, other); }

void TuckScript::onTriggerStay(hs::Collider& other) {
  // full() is asked only after stay() returns true, so a full bar alone does not park the truck.
  if (ParkHold::stay(other, ispark, filler) && ParkHold::full(filler)) park(ParkHold::volumeOf(other));
}

void TuckScript::onTriggerExit(hs::Collider& other) { ParkHold::leave(other, ispark); }

void TuckScript::park(hs::GameObject& volume) {
  bool alone = !SecondObj;
  ParkHold::lock(*gameObject());
  ParkHold::removeVolume(volume);
  setEnabled(false);  // parked once: a disabled truck hears no more reports
  // The bar belongs to the mission controller and is shared, so it is cleared before anything else
  // uses it.
  ParkHold::empty(filler);
  if (alone) {
    // A mission that has already ended (time up) is not completed afterwards.
    if (GamePlayScript::instance && !GamePlayScript::GameComplete) GamePlayScript::instance->ShowGameComplete();
    return;
  }
  ParkHold::moveTo(*gameObject(), volume);
  // Only a handover switches driving off here, so that the parked truck does not move along with
  // its successor.
  if (auto* driving = gameObject()->getComponent<hs::VehicleController>()) driving->setEnabled(false);
  ActiveNext();
  if (ObjectivePanelScript::instance) ObjectivePanelScript::instance->ShowObjectiveText(0);
}

void TuckScript::ActiveNext() {
  if (SecondObj) SecondObj->setActive(true);
}

namespace {
using C = TuckScript;
const bool registered = hs::describe<C>("TuckScript")
                            .field("truckBackSide", &C::truckBackSide)
                            .field("TruckGate", &C::TruckGate)
                            .field("SecondObj", &C::SecondObj)
                            .field("filler", &C::filler)
                            .field("ispark", &C::ispark)
                            .field("min", &C::min)
                            .field("max", &C::max)
                            .op("ActiveNext", &C::ActiveNext)
                            .done();
}  // namespace
