/*
 * Attaches a touching box to this object within one callback, then lets ReBody give it a fresh
 * kinematic body after a delay. The old body is destroyed first, so in between the box follows
 * purely as a child.
 */
#include "game/sitetasks/FixBox.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/machines/SliderHandler.h"
#include "game/mission/ObjectsManagerforkLifter.h"
#include "game/mission/SiteRules.h"

namespace {
const bool registered = hs::describe<FixBox>("FixBox").done();
}

void FixBox::onTriggerEnter(hs::Collider& other) {
  if (!site::tagged(other, "Object")) return;
  hs::GameObject* box = site::objectOf(other);
  // Without the tag, a second contact with the same box returns at the check above.
  box->tag = "Untagged";
  SliderHandler::Slider7Val = 1.0f;
  if (ObjectsManagerforkLifter::instance) ObjectsManagerforkLifter::instance->ActiveNextObject();
  else site::levelDefect(*this, "no ObjectsManagerforkLifter to show the next target");
  box->setParent(gameObject(), true);
  box->transform().localPosition = glm::vec3(0.0f);
  box->transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  if (auto* body = box->getComponent<hs::Rigidbody>()) hs::destroy(body);
  startRoutine(ReBody(box));
}

hs::Routine FixBox::ReBody(hs::Ref<hs::GameObject> box) {
  co_await hs::WaitForSeconds{1.0};
  // The box may be gone after the wait, and one that already has a body keeps it.
  if (!box || box->getComponent<hs::Rigidbody>()) co_return;
  auto* body = box->addComponent<hs::Rigidbody>();
  body->setKinematic(true);
}
