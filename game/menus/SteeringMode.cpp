#include "game/menus/SteeringMode.h"

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/store/SettingsStore.h"

bool applySteeringMode(int mode) {
  if (mode < 0 || mode > 2) return false;
  const hs::TypeInfo* driving = hs::TypeRegistry::find("VehicleController");
  const hs::StaticInfo* steering = driving ? driving->staticValue("steeringMode") : nullptr;
  if (!steering) return false;
  steering->set(mode);
  return true;
}

bool applyStoredSteeringMode() { return applySteeringMode(hs::SettingsStore::getInt("Controls", 0)); }
