/*
 * Runs a parking bay that fills a bar while a tagged vehicle stands in it. onTriggerStay picks the
 * vehicle by tag and advances the bar through fillStep; a full bar leads to parkFirst or
 * parkSecond. Both finish through Fun, which untags the collider, empties the bar and schedules
 * the bay's removal. The two `complete` flags keep each parking from happening twice.
 */
#include "game/sitetasks/VehiclePark.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/ObjectivePanelScript.h"
#include "game/mission/SiteRules.h"
#include "game/mission/VehicleManagerScript.h"

namespace {
using V = VehiclePark;
const bool registered = hs::describe<V>("VehiclePark")
                            .field("filler", &V::filler)
                            .field("complete1", &V::complete1)
                            .field("complete2", &V::complete2)
                            .field("SecondCar", &V::SecondCar)
                            .field("isChangePos", &V::isChangePos)
                            .field("newYpos", &V::newYpos)
                            .field("pivotpoint", &V::pivotpoint)
                            .op("Fun", &V::Fun)
                            .done();

// The vehicle's root sits two levels above its "car1" collider; a layout
// that differs falls back on the collider's body.
hs::GameObject* vehicleRoot(const hs::Collider& car) {
  hs::GameObject* o = car.gameObject();
  if (o->parent() && o->parent()->parent()) return o->parent()->parent();
  if (hs::Rigidbody* body = car.attachedRigidbody()) return body->gameObject();
  return nullptr;
}

}  // namespace

void VehiclePark::awake() {
  if (GamePlayScript* gp = site::mission(*this)) filler = gp->filler;
}

bool VehiclePark::fillStep() {
  // From empty, steps of 0.005 take about 200 physics steps to fill the bar.
  site::setFill(filler, site::fillOf(filler) + 0.005f);
  return site::fillOf(filler) == 1.0f;
}

void VehiclePark::onTriggerStay(hs::Collider& other) {
  // The order of the conditions matters: fillStep changes the bar, so it must run only for the
  // right tag and an unfinished parking.
  if (site::tagged(other, "car1") && !complete1 && fillStep()) parkFirst(other);
  if (site::tagged(other, "car2") && !complete2 && fillStep()) parkSecond(other);
}

void VehiclePark::parkFirst(hs::Collider& car) {
  complete1 = true;
  hs::GameObject* root = vehicleRoot(car);
  Fun(car.gameObject());
  site::setActive(SecondCar, true);
  if (VehicleManagerScript::instance) VehicleManagerScript::instance->ShowText();
  else site::levelDefect(*this, "no VehicleManagerScript to count the vehicle");
  if (root) {
    // Switching off the controller stops the driving, and the kinematic body keeps pushes from
    // moving the parked vehicle.
    if (auto* drive = root->getComponent<hs::VehicleController>()) drive->setEnabled(false);
    if (auto* body = root->getComponent<hs::Rigidbody>()) body->setKinematic(true);
  } else {
    site::levelDefect(*this, "the parked vehicle has no root to lock");
  }
  if (ObjectivePanelScript::instance) ObjectivePanelScript::instance->ShowObjectiveTextSecond(0);
}

void VehiclePark::parkSecond(hs::Collider& car) {
  complete2 = true;
  if (isChangePos && pivotpoint) {
    // The pivot joins the bay just long enough to be placed in the bay's own frame, at its centre
    // and `newYpos` high. It is let go again so that it does not vanish with the bay.
    pivotpoint->setParent(gameObject(), true);
    pivotpoint->transform().localPosition = {0.0f, newYpos, 0.0f};
    pivotpoint->setParent(nullptr, true);
  }
  Fun(car.gameObject());
  site::completeMission(*this);
}

void VehiclePark::onTriggerExit(hs::Collider& other) {
  // One exit costs as much as 20 steps of filling. A parked vehicle has lost its tag, so driving
  // out afterwards costs nothing.
  if (site::tagged(other, "car1") || site::tagged(other, "car2")) site::setFill(filler, site::fillOf(filler) - 0.1f);
}

void VehiclePark::Fun(hs::GameObject* obj) {
  if (obj) obj->tag = "Untagged";
  site::setFill(filler, 0.0f);
  // The delay leaves the bay in place for another second, during which the `complete` flag already
  // blocks more filling.
  hs::destroy(gameObject(), 1.0f);
}
