/*
 * Shows either the steering wheel object or the buttons, depending on the static
 * VehicleController::steeringMode, which is read afresh on each call.
 */
#include "engine/vehicle/SteeringControls.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"

namespace hs {
namespace {

void setShown(GameObject* object, bool shown) {
  // Acting only on a difference spares a setActive call per frame; unset references are skipped.
  if (object && object->activeSelf() != shown) object->setActive(shown);
}

const bool registered = describe<SteeringControls>("SteeringControls")
                            .field("buttons", &SteeringControls::buttons)
                            .field("wheel", &SteeringControls::wheel)
                            .done();

}  // namespace

void SteeringControls::show() {
  bool byWheel = VehicleController::steeringMode == 1;
  setShown(wheel.get(), byWheel);
  for (const Ref<GameObject>& b : buttons) setShown(b.get(), !byWheel);
}

}  // namespace hs
