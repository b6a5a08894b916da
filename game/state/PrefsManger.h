#pragma once
#include "engine/core/Component.h"

// One "pro" flag per vehicle. Every operation is process-wide.
class PrefsManger : public hs::Component {
public:
  static void SetCraneProStatus(int value);
  static void SetBlowerTrucckStatus(int value);
  static void SetDumpTruckGandaProStatus(int value);
  static void SetRollerProStatus(int value);
  static void SetConcreateMachineProStatus(int value);
  static void SetSandThrowerProStatus(int value);
  static void SetNoseCraneProStatus(int value);
  static void SetCutterProStatus(int value);
  static void SetPourCraneProStatus(int value);
  static void SetBladeBlowerProStatus(int value);
  static void SetHukCraneProStatus(int value);
  static void SetForkLifterProStatus(int value);
  static void SetTransportTruckProStatus(int value);
  // Picks the setter by vehicle number; other numbers store nothing.
  static void SetVehicleStatus(int currentVehicle, int value);
};
