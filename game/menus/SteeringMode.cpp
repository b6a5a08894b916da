#include "game/menus/SteeringMode.h"

#include "engine/store/SettingsStore.h"
#include "engine/vehicle/VehicleController.h"

bool applySteeringMode(int mode) {
  if (mode < 0 || mode > 2) return false;
  hs::VehicleController::steeringMode = mode;
  return true;
}

bool applyStoredSteeringMode() { return applySteeringMode(hs::SettingsStore::getInt("Controls", 0)); }
