/*
 * Lifts a fork carriage from slider 7 and handles parking through trigger volumes. The trigger
 * calls keep ispark up to date, update() fills the bar from it, and a full bar moves the machine
 * to the volume and locks it.
 */
#include "game/machines/ForkLifterPro.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "game/machines/JointMotion.h"
#include "game/machines/ParkHold.h"
#include "game/machines/SliderHandler.h"
#include "game/mission/GamePlayScript.h"

namespace {
constexpr float kParkRate = 0.1f;
// The slider must go beyond 0.4 either way; at exactly 0.4 the carriage rests.
constexpr float kDeadZone = 0.4f;
}  // namespace

void ForkLifterPro::start() {
  GamePlayScript* g = GamePlayScript::instance;
  if (!g) return;
  g->HideAllControls();
  if (g->LifterControls) g->LifterControls->setActive(true);
  filler = g->filler;
}

void ForkLifterPro::update() {
  float dt = hs::Time::deltaTime();
  ParkHold::fill(filler, ispark, kParkRate, dt);
  // Checked after the parking bar is served, so parking works without a carriage.
  if (!FrontLifter) return;
  const JointMotion lift{kDeadZone, smoothVal, -smoothVal, min, max};
  glm::vec3& p = FrontLifter->transform().localPosition;
  // Written through a reference to the transform, with X and Z held at 0. At a speed of 0.5, a
  // 0.02 second frame lifts by 0.01.
  p = {0.0f, lift.apply(p.y, SliderHandler::Slider7Val, dt), 0.0f};
}

void ForkLifterPro::onTriggerEnter(hs::Collider& other) { ParkHold::hint(*this, other); }

void ForkLifterPro::onTriggerStay(hs::Collider& other) {
  if (!ParkHold::stay(other, ispark, filler) || !ParkHold::full(filler)) return;
  hs::GameObject& volume = ParkHold::volumeOf(other);
  ParkHold::moveTo(*gameObject(), volume);
  ParkHold::lock(*gameObject());
  // The volume goes last, as the move above reads it.
  ParkHold::removeVolume(volume);
}

void ForkLifterPro::onTriggerExit(hs::Collider& other) { ParkHold::leave(other, ispark); }

namespace {
using C = ForkLifterPro;
const bool registered = hs::describe<C>("ForkLifterPro")
                            .field("FrontLifter", &C::FrontLifter)
                            .field("filler", &C::filler)
                            .field("ispark", &C::ispark)
                            .field("smoothVal", &C::smoothVal)
                            .field("min", &C::min)
                            .field("max", &C::max)
                            .done();
}  // namespace
