/*
 * Shared parking steps for the machines. A machine's per-frame update drives its bar through fill,
 * while its trigger callbacks set and clear the machine's own ispark flag through stay and leave.
 * Once stay succeeds on a full bar, the machine runs the park steps it needs. No state is kept
 * here: the flag and the bar belong to the caller.
 */
#include "game/machines/ParkHold.h"

#include "engine/physics/Rigidbody.h"
#include "game/mission/GamePlayScript.h"

namespace {
constexpr const char* kParkTag = "park";
constexpr const char* kHintTag = "truckhand";
}  // namespace

void ParkHold::fill(const hs::Ref<hs::Image>& bar, bool ispark, float rate, float dt) {
  if (bar) bar->setFillAmount(bar->fillAmount() + (ispark ? rate : -rate) * dt);
}

bool ParkHold::stay(const hs::Collider& volume, bool& ispark, const hs::Ref<hs::Image>& bar) {
  if (volumeOf(volume).tag != kParkTag) return false;
  ispark = true;
  if (bar)
    if (hs::GameObject* background = bar->gameObject()->parent()) background->setActive(true);
  return true;
}

bool ParkHold::leave(const hs::Collider& volume, bool& ispark) {
  if (volumeOf(volume).tag != kParkTag) return false;
  ispark = false;
  return true;
}

// The exact comparison relies on the image's clamp: a step of 0.1 from 0.95 lands on 1.0, not
// 1.05.
bool ParkHold::full(const hs::Ref<hs::Image>& bar) { return bar && bar->fillAmount() == 1.0f; }

void ParkHold::empty(const hs::Ref<hs::Image>& bar) {
  if (bar) bar->setFillAmount(0.0f);
}

void ParkHold::moveTo(hs::GameObject& machine, const hs::GameObject& volume, bool keepHeight) {
  hs::Transform& t = machine.transform();
  glm::vec3 p = volume.transform().position();
  if (keepHeight) p.y = t.position().y;
  t.setPosition(p);
  t.setRotation(volume.transform().rotation());
  // Leftover momentum would carry a dynamic body off the spot it was just given.
  if (auto* body = machine.getComponent<hs::Rigidbody>(); body && !body->isKinematic()) {
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
  }
}

void ParkHold::lock(hs::GameObject& machine) {
  if (auto* body = machine.getComponent<hs::Rigidbody>()) body->setKinematic(true);
}

void ParkHold::removeVolume(hs::GameObject& volume) { volume.setActive(false); }

bool ParkHold::hint(hs::Component& machine, const hs::Collider& trigger) {
  hs::GameObject& o = volumeOf(trigger);
  if (o.tag != kHintTag) return false;
  // The routine runs on the machine because the trigger object is deactivated right after.
  if (GamePlayScript* g = GamePlayScript::instance) machine.startRoutine(g->ActiveTruckHand());
  o.setActive(false);
  return true;
}
