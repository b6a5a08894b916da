/*
 * Steering modes are range-checked before they reach the static in VehicleController, so a bad
 * stored number leaves the current mode in place.
 */
#include "game/menus/SteeringMode.h"

#include "engine/store/SettingsStore.h"
#include "engine/vehicle/VehicleController.h"
#include "game/state/PrefKeys.h"

bool applySteeringMode(int mode) {
  if (mode < 0 || mode > 2) return false;
  hs::VehicleController::steeringMode = mode;
  return true;
}

bool applyStoredSteeringMode() { return applySteeringMode(hs::SettingsStore::getInt(PrefKeys::Controls, 0)); }
