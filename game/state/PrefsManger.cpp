/*
 * Stores a pro flag for each of thirteen vehicles as an integer in the settings store, under keys
 * built by PrefKeys::vehiclePro. Each setter is tied to one key number, and SetVehicleStatus turns
 * a vehicle index into a call of one of them. No state is held here, so the static calls work
 * without an instance.
 */
#include "game/state/PrefsManger.h"

#include <array>

#include "engine/core/Describe.h"
#include "engine/store/SettingsStore.h"
#include "game/state/PrefKeys.h"

using hs::SettingsStore;

void PrefsManger::SetCraneProStatus(int v) { SettingsStore::setInt(PrefKeys::vehiclePro(1), v); }
void PrefsManger::SetBlowerTrucckStatus(int v) { SettingsStore::setInt(PrefKeys::vehiclePro(2), v); }
void PrefsManger::SetDumpTruckGandaProStatus(int v) { SettingsStore::setInt(PrefKeys::vehiclePro(3), v); }
void PrefsManger::SetRollerProStatus(int v) { SettingsStore::setInt(PrefKeys::vehiclePro(4), v); }
void PrefsManger::SetConcreateMachineProStatus(int v) { SettingsStore::setInt(PrefKeys::vehiclePro(5), v); }
void PrefsManger::SetSandThrowerProStatus(int v) { SettingsStore::setInt(PrefKeys::vehiclePro(6), v); }
void PrefsManger::SetNoseCraneProStatus(int v) { SettingsStore::setInt(PrefKeys::vehiclePro(8), v); }
void PrefsManger::SetCutterProStatus(int v) { SettingsStore::setInt(PrefKeys::vehiclePro(9), v); }
void PrefsManger::SetPourCraneProStatus(int v) { SettingsStore::setInt(PrefKeys::vehiclePro(12), v); }
void PrefsManger::SetBladeBlowerProStatus(int v) { SettingsStore::setInt(PrefKeys::vehiclePro(14), v); }
void PrefsManger::SetHukCraneProStatus(int v) { SettingsStore::setInt(PrefKeys::vehiclePro(11), v); }
void PrefsManger::SetForkLifterProStatus(int v) { SettingsStore::setInt(PrefKeys::vehiclePro(7), v); }
void PrefsManger::SetTransportTruckProStatus(int v) { SettingsStore::setInt(PrefKeys::vehiclePro(13), v); }

// The index is a position in this table, not the number in the key. Indexes 0 to 5 give keys 1 to
// 6, but index 6 writes "Vehicle8Pro" and index 11 writes "Vehicle7Pro". Reordering the entries
// would put flags under other vehicles' keys.
void PrefsManger::SetVehicleStatus(int currentVehicle, int value) {
  static constexpr std::array<void (*)(int), 13> setters = {
      SetCraneProStatus,         SetBlowerTrucckStatus,        SetDumpTruckGandaProStatus,
      SetRollerProStatus,        SetConcreateMachineProStatus, SetSandThrowerProStatus,
      SetNoseCraneProStatus,     SetCutterProStatus,           SetPourCraneProStatus,
      SetBladeBlowerProStatus,   SetHukCraneProStatus,         SetForkLifterProStatus,
      SetTransportTruckProStatus};
  // A negative index, or one of 13 and above, falls through without a write.
  if (currentVehicle >= 0 && currentVehicle < static_cast<int>(setters.size())) setters[currentVehicle](value);
}

namespace {
const bool registered = hs::describe<PrefsManger>("PrefsManger").done();
}
