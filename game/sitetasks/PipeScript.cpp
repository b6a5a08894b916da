/*
 * Handles both halves of moving a pipe: contact with the hook swaps this object for PipeToPlace,
 * and contact with a target position fixes the pipe there and reports it. The other object's tag
 * selects the half. PipeToPlace may be this very object, in which case pickUp does nothing and lay
 * works on the pipe itself. laid_ ends all handling after the second half.
 */
#include "game/sitetasks/PipeScript.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/machines/SliderHandler.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/ObjectsManager.h"
#include "game/mission/SiteRules.h"
#include "game/state/SoundManager.h"

namespace {
using P = PipeScript;
const bool registered = hs::describe<P>("PipeScript")
                            .field("FakePipe", &P::FakePipe)
                            .field("PipeToPlace", &P::PipeToPlace)
                            .op("ResetHukSlide", &P::ResetHukSlide)
                            .done();

void playConnect() {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySfx(sm->ConnectHuk);
}

}  // namespace

void PipeScript::onEnable() { site::setActive(FakePipe, false); }

void PipeScript::onTriggerEnter(hs::Collider& other) {
  if (laid_) return;
  if (site::tagged(other, "bucket")) pickUp(*site::objectOf(other));
  else if (site::tagged(other, "PipePos")) lay(*site::objectOf(other));
}

void PipeScript::pickUp(hs::GameObject& hook) {
  if (!PipeToPlace || PipeToPlace.get() == gameObject()) {
    // The carried pipe rides on the hook already; only the ground pipe is picked.
    if (!PipeToPlace) site::levelDefect(*this, "no pipe to carry");
    return;
  }
  playConnect();
  gameObject()->setActive(false);
  site::setActive(FakePipe, false);
  // On the hook first, then shown: its collider joins the machine as it appears.
  PipeToPlace->setParent(&hook, true);
  PipeToPlace->transform().localPosition = {0.0f, -0.4f, 0.0f};
  PipeToPlace->transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
  PipeToPlace->setActive(true);
  site::setHookSliderInteractable(false);
  SliderHandler::Slider13Val = 1.0f;
  // The call goes by name, so the name has to match the op registered above.
  invoke("ResetHukSlide", 2.0f);
}

void PipeScript::lay(hs::GameObject& target) {
  // Set first, since destroy(this) below may not stop a further contact in the same step.
  laid_ = true;
  playConnect();
  setEnabled(false);
  hs::destroy(this);
  gameObject()->tag = "Untagged";
  site::checkCount(*this);
  if (PipeToPlace) {
    PipeToPlace->setParent(&target, true);
    PipeToPlace->transform().localPosition = glm::vec3(0.0f);
    PipeToPlace->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  if (auto* body = gameObject()->getComponent<hs::Rigidbody>()) hs::destroy(body);
  // When PipeToPlace is this object, it has just taken the target's pose as its child. Detaching
  // it here keeps that pose and saves the pipe from being destroyed along with the target.
  gameObject()->setParent(nullptr, true);
  if (ObjectsManager::instance) ObjectsManager::instance->ShowText();
  else site::levelDefect(*this, "no ObjectsManager to count the pipe");
  hs::destroy(&target);
  SliderHandler::Slider13Val = 1.0f;
}

void PipeScript::ResetHukSlide() { site::setHookSliderInteractable(true); }
