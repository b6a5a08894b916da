/*
 * Turns a digger's arm and bucket from two sliders and handles two kinds of trigger volume. One
 * completes the mission on contact; the other is a parking volume, whose bar is filled in update()
 * while ispark is set by the trigger calls. Once the bar is full, the machine is moved to the
 * volume and locked.
 */
#include "game/machines/DiggerScript.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/machines/JointMotion.h"
#include "game/machines/ParkHold.h"
#include "game/machines/SliderHandler.h"
#include "game/mission/GamePlayScript.h"

namespace {
constexpr float kParkRate = 0.1f;
}  // namespace

void DiggerScript::start() {
  instance = this;
  GamePlayScript* g = GamePlayScript::instance;
  if (!g) return;
  g->HideAllControls();
  if (g->DiggerControls) g->DiggerControls->setActive(true);
  filler = g->filler;
}

void DiggerScript::onDestroy() {
  if (instance == this) instance = nullptr;
}

void DiggerScript::update() {
  float dt = hs::Time::deltaTime();
  ParkHold::fill(filler, ispark, kParkRate, dt);
  // A positive slider lowers the arm's angle, by 0.6 degrees in a 0.02 second frame. The arm's
  // other two angles are written back as read, while the bucket's below are set to 0.
  turnLocalAxis(truckBackSide.get(), 0, JointMotion{0.0f, -30.0f, 30.0f, bmin, bmax}, SliderHandler::Slider8Val, dt,
                OtherAxes::Kept);
  turnLocalAxis(TruckGate.get(), 0, JointMotion{0.0f, -50.0f, 50.0f, min, max}, SliderHandler::Slider9Val, dt);
}

void DiggerScript::onTriggerStay(hs::Collider& other) {
  if (ParkHold::volumeOf(other).tag == "diggerComplete" && !isdiggerComplete) {
    // Set before the mission check, since this call repeats while the volumes overlap and must act
    // only once.
    isdiggerComplete = true;
    // A mission that has already ended (time up) is not completed afterwards.
    if (GamePlayScript::instance && !GamePlayScript::GameComplete) GamePlayScript::instance->ShowGameComplete();
  }
  // The order matters: stay() runs on every call, and the bar is looked at only if it returns
  // true.
  if (ParkHold::stay(other, ispark, filler) && ParkHold::full(filler)) {
    hs::GameObject& volume = ParkHold::volumeOf(other);
    ParkHold::moveTo(*gameObject(), volume);
    ParkHold::lock(*gameObject());
    // Comes last, because moveTo() above still needs the volume.
    ParkHold::removeVolume(volume);
  }
}

void DiggerScript::onTriggerExit(hs::Collider& other) {
  if (ParkHold::leave(other, ispark)) hs::Log::info("ASDASDS");
}

namespace {
using C = DiggerScript;
const bool registered = hs::describe<C>("DiggerScript")
                            .field("truckBackSide", &C::truckBackSide)
                            .field("TruckGate", &C::TruckGate)
                            .field("filler", &C::filler)
                            .field("ispark", &C::ispark)
                            .field("isdiggerComplete", &C::isdiggerComplete)
                            .field("min", &C::min)
                            .field("max", &C::max)
                            .field("bmin", &C::bmin)
                            .field("bmax", &C::bmax)
                            .done();
}  // namespace
