#include "game/state/PrefsManger.h"

#include <array>

#include "engine/core/Describe.h"
#include "engine/store/SettingsStore.h"

using hs::SettingsStore;

void PrefsManger::SetCraneProStatus(int v) { SettingsStore::setInt("Vehicle1Pro", v); }
void PrefsManger::SetBlowerTrucckStatus(int v) { SettingsStore::setInt("Vehicle2Pro", v); }
void PrefsManger::SetDumpTruckGandaProStatus(int v) { SettingsStore::setInt("Vehicle3Pro", v); }
void PrefsManger::SetRollerProStatus(int v) { SettingsStore::setInt("Vehicle4Pro", v); }
void PrefsManger::SetConcreateMachineProStatus(int v) { SettingsStore::setInt("Vehicle5Pro", v); }
void PrefsManger::SetSandThrowerProStatus(int v) { SettingsStore::setInt("Vehicle6Pro", v); }
void PrefsManger::SetNoseCraneProStatus(int v) { SettingsStore::setInt("Vehicle8Pro", v); }
void PrefsManger::SetCutterProStatus(int v) { SettingsStore::setInt("Vehicle9Pro", v); }
void PrefsManger::SetPourCraneProStatus(int v) { SettingsStore::setInt("Vehicle12Pro", v); }
void PrefsManger::SetBladeBlowerProStatus(int v) { SettingsStore::setInt("Vehicle14Pro", v); }
void PrefsManger::SetHukCraneProStatus(int v) { SettingsStore::setInt("Vehicle11Pro", v); }
void PrefsManger::SetForkLifterProStatus(int v) { SettingsStore::setInt("Vehicle7Pro", v); }
void PrefsManger::SetTransportTruckProStatus(int v) { SettingsStore::setInt("Vehicle13Pro", v); }

void PrefsManger::SetVehicleStatus(int currentVehicle, int value) {
  static constexpr std::array<void (*)(int), 13> setters = {
      SetCraneProStatus,     SetBlowerTrucckStatus,       SetDumpTruckGandaProStatus, SetRollerProStatus,
      SetConcreateMachineProStatus, SetSandThrowerProStatus, SetNoseCraneProStatus,      SetCutterProStatus,
      SetPourCraneProStatus, SetBladeBlowerProStatus,     SetHukCraneProStatus,       SetForkLifterProStatus,
      SetTransportTruckProStatus};
  if (currentVehicle >= 0 && currentVehicle < static_cast<int>(setters.size())) setters[currentVehicle](value);
}

namespace {
const bool registered = hs::describe<PrefsManger>("PrefsManger").done();
}
