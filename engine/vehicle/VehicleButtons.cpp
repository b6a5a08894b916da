/*
 * Passes each on-screen control event to the vehicle that VehicleController::active() returns at
 * that moment, and registers the handlers as named ops. No vehicle pointer is kept between events,
 * and an event that finds no active vehicle is dropped.
 */
#include "engine/vehicle/VehicleButtons.h"

#include "engine/core/Describe.h"
#include "engine/vehicle/VehicleController.h"

namespace hs {
namespace {

// The handler is a template argument, so each op gets its own instantiation, and it must be a
// member that takes no arguments.
template <void (VehicleController::*Op)()>
void forward() {
  if (VehicleController* v = VehicleController::active()) (v->*Op)();
}

}  // namespace

void VehicleButtons::GasDown() { forward<&VehicleController::GasDown>(); }
void VehicleButtons::GasUp() { forward<&VehicleController::GasUp>(); }
void VehicleButtons::BrakeDown() { forward<&VehicleController::BrakeDown>(); }
void VehicleButtons::BrakeUp() { forward<&VehicleController::BrakeUp>(); }
void VehicleButtons::LeftDown() { forward<&VehicleController::LeftDown>(); }
void VehicleButtons::LeftUp() { forward<&VehicleController::LeftUp>(); }
void VehicleButtons::RightDown() { forward<&VehicleController::RightDown>(); }
void VehicleButtons::RightUp() { forward<&VehicleController::RightUp>(); }
// Carries a value, so it can't go through forward(). setSteer clamps it and holds it until the
// next call.
void VehicleButtons::Steer(float value) {
  if (VehicleController* v = VehicleController::active()) v->setSteer(value);
}

namespace {
using B = VehicleButtons;
const bool registered = describe<B>("VehicleButtons")
                            .op("GasDown", &B::GasDown)
                            .op("GasUp", &B::GasUp)
                            .op("BrakeDown", &B::BrakeDown)
                            .op("BrakeUp", &B::BrakeUp)
                            .op("LeftDown", &B::LeftDown)
                            .op("LeftUp", &B::LeftUp)
                            .op("RightDown", &B::RightDown)
                            .op("RightUp", &B::RightUp)
                            .op("Steer", &B::Steer)
                            .done();
}  // namespace

}  // namespace hs
