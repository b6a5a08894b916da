/*
 * Runs the pour as a bar that moves every frame: the trigger callbacks set ispark, and update
 * raises or lowers the bar by it. When the bar is full, onTriggerStay starts activePart, which
 * parks the vehicle, shows the pour and completes the mission. Once isfill is set, the trigger
 * callbacks leave ispark alone and the routine controls it. awake replaces filler with the mission
 * script's bar when there is a mission.
 */
#include "game/sitetasks/FillConcrete.h"

#include "engine/core/Describe.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/SiteRules.h"

namespace {
using F = FillConcrete;
const bool registered = hs::describe<F>("FillConcrete")
                            .field("filler", &F::filler)
                            .field("ispark", &F::ispark)
                            .field("isfill", &F::isfill)
                            .field("ConcreteParti", &F::ConcreteParti)
                            .done();

// Prefers the camera on the mission's CarCam and falls back to one found in the scene; the caller
// still has to test for null.
hs::DrivingCamera* drivingCamera(GamePlayScript* gp) {
  if (gp && gp->CarCam)
    if (auto* cam = gp->CarCam->getComponent<hs::DrivingCamera>()) return cam;
  return hs::SceneManager::findObjectOfType<hs::DrivingCamera>();
}

}  // namespace

void FillConcrete::awake() {
  if (GamePlayScript* gp = site::mission(*this)) {
    gp->HideAllControls();
    filler = gp->filler;
  }
}

void FillConcrete::update() {
  // At 0.2 per second, a 0.02 s frame moves the bar by 0.004, up or down.
  float step = 0.2f * hs::Time::deltaTime();
  site::setFill(filler, site::fillOf(filler) + (ispark ? step : -step));
}

void FillConcrete::onTriggerStay(hs::Collider& other) {
  if (!site::tagged(other, "drop") || isfill) return;
  ispark = true;
  // isfill stays false during activePart's first half second, so pourStarted_ is what keeps
  // further stay callbacks from starting a second pour.
  if (site::fillOf(filler) == 1.0f && !pourStarted_) {
    pourStarted_ = true;
    if (GamePlayScript* gp = site::mission(*this)) gp->startRoutine(gp->FadingRoutine());
    startRoutine(activePart(site::objectOf(other)));
  }
}

void FillConcrete::onTriggerExit(hs::Collider& other) {
  // Once pouring, the point has been taken away; its leaving changes nothing.
  if (site::tagged(other, "drop") && !isfill) ispark = false;
}

// The vehicle is the object of the body this component rides on: its own
// object, or the machine it is fitted to.
hs::GameObject& FillConcrete::vehicle() const {
  hs::Rigidbody* body = gameObject()->getComponentInParent<hs::Rigidbody>();
  return body ? *body->gameObject() : *gameObject();
}

void FillConcrete::setKinematic(bool kinematic) {
  if (auto* body = vehicle().getComponent<hs::Rigidbody>()) body->setKinematic(kinematic);
}

hs::Routine FillConcrete::activePart(hs::Ref<hs::GameObject> point) {
  co_await hs::WaitForSeconds{0.5};
  if (auto* cam = drivingCamera(GamePlayScript::instance)) {
    cam->distance = 12.0f;
    cam->height = 4.0f;
  }
  // The point can go away during the wait; the pour then carries on where the vehicle stands.
  if (point) {
    vehicle().transform().setPosition(point->transform().position());
    vehicle().transform().setRotation(point->transform().rotation());
  }
  setKinematic(true);
  site::setFill(filler, 0.0f);
  if (point) {
    if (auto* box = point->getComponent<hs::BoxCollider>()) box->setEnabled(false);
    point->setActive(false);
  }
  isfill = true;
  site::setActive(ConcreteParti, true);
  // The bar was just emptied, so update now fills it again as a pour display: at 0.2 per second it
  // is full after 5 of the 6 s.
  ispark = true;
  co_await hs::WaitForSeconds{6.0};
  ispark = false;
  site::setFill(filler, 0.0f);
  site::setActive(ConcreteParti, false);
  setKinematic(false);
  site::completeMission(*this);
}
