#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/vehicle/UprightWatch.h"
#include "engine/vehicle/VehicleController.h"

// The mission's safety net: while the mission runs, a player machine that is
// below the ground, upside down or on its side for `lostSeconds` is put back
// upright, with what it carries, where it last stood upright on its wheels for
// `steadySeconds` (else where it started), and `message` is shown. Machines
// the mission locks (kinematic: parked, pouring, finished) are left alone.
class MachineRecovery : public hs::Component {
public:
  float lostSeconds = 3.0f;
  float steadySeconds = 2.0f;
  std::string message = "Machine put back on its wheels";
  int recoveries = 0;  // in this mission

  void fixedUpdate() override;

private:
  hs::UprightWatch& watchFor(hs::VehicleController& vehicle);

  std::vector<std::pair<hs::Ref<hs::VehicleController>, hs::UprightWatch>> watches_;
};
