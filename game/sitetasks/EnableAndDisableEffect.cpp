/*
 * Switches two objects by a "StratEffect" marker's presence and the active vehicle's speed. Stay
 * calls keep the particles on and re-evaluate the speed; the exit call restores the resting state.
 */
#include "game/sitetasks/EnableAndDisableEffect.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/vehicle/VehicleController.h"
#include "game/mission/SiteRules.h"

namespace {
using E = EnableAndDisableEffect;
const bool registered = hs::describe<E>("EnableAndDisableEffect")
                            .field("objectEnable", &E::objectEnable)
                            .field("particle", &E::particle)
                            .done();

bool vehicleStands() {
  // Reversing counts as moving; no vehicle at all stands.
  const hs::VehicleController* v = hs::VehicleController::active();
  // Speed -5 counts as 5 and hides the object; 0.8 lets it show.
  return !v || std::fabs(v->speed()) <= 1.0f;
}

}  // namespace

void EnableAndDisableEffect::onTriggerStay(hs::Collider& other) {
  if (!site::tagged(other, "StratEffect")) return;
  // Set on each stay call, so it follows the vehicle stopping and starting inside the zone.
  site::setActive(objectEnable, vehicleStands());
  site::setActive(particle, true);
}

void EnableAndDisableEffect::onTriggerExit(hs::Collider& other) {
  if (!site::tagged(other, "StratEffect")) return;
  site::setActive(objectEnable, true);
  site::setActive(particle, false);
}
