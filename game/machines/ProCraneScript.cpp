/*
 * Drives a mobile crane from the shared sliders and completes the mission when it is parked. start
 * shows the crane's controls and takes the mission's bar, update turns the joints and moves that
 * bar, and the trigger callbacks keep ispark current. A full bar inside a park volume leads to
 * park, which runs once because it disables the component.
 */
#include "game/machines/ProCraneScript.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "game/machines/JointMotion.h"
#include "game/machines/ParkHold.h"
#include "game/machines/SliderHandler.h"
#include "game/mission/GamePlayScript.h"

namespace {
// Bar share per second: 5 seconds from empty to full.
constexpr float kParkRate = 0.2f;
const JointMotion kTurntable{0.0f, -15.0f, 15.0f, -90.0f, 90.0f};
const JointMotion kArm1{0.0f, -18.0f, 18.0f, -55.0f, -2.0f};
const JointMotion kArm2{0.0f, -18.0f, 18.0f, -60.0f, 20.0f};
}  // namespace

void ProCraneScript::start() {
  GamePlayScript* g = GamePlayScript::instance;
  // Without a mission controller the controls stay as they are and filler keeps the value it was
  // loaded with.
  if (!g) return;
  g->HideAllControls();
  if (g->CraneControls) g->CraneControls->setActive(true);
  filler = g->filler;
}

void ProCraneScript::update() {
  float dt = hs::Time::deltaTime();
  ParkHold::fill(filler, ispark, kParkRate, dt);
  turnLocalAxis(CraneCenter.get(), 1, kTurntable, SliderHandler::Slider6Val, dt);
  turnLocalAxis(Arm1.get(), 0, kArm1, SliderHandler::Slider3Val, dt);
  turnLocalAxis(Arm2.get(), 0, kArm2, SliderHandler::Slider4Val, dt);
  // Built anew each frame because its rates come from the smoothVal field: a value of 20 gives 20
  // degrees per second either way, between -40 and 90.
  const JointMotion grab{0.0f, -smoothVal, smoothVal, -40.0f, 90.0f};
  turnLocalAxis(CraneHand.get(), 0, grab, SliderHandler::Slider5Val, dt);
}

void ProCraneScript::onTriggerEnter(hs::Collider& other) { ParkHold::hint(*this, other); }

void ProCraneScript::onTriggerStay(hs::Collider& other) {
  if (ParkHold::stay(other, ispark, filler) && ParkHold::full(filler)) park(ParkHold::volumeOf(other));
}

void ProCraneScript::onTriggerExit(hs::Collider& other) { ParkHold::leave(other, ispark); }

void ProCraneScript::park(hs::GameObject& volume) {
  // Keeps the crane's own height: at Y 2 over a volume at Y 0.5 it stays at 2 and takes only the
  // volume's X, Z and rotation.
  ParkHold::moveTo(*gameObject(), volume, true);
  ParkHold::lock(*gameObject());
  ParkHold::removeVolume(volume);
  setEnabled(false);  // its one completion: a disabled crane hears no more reports
  ParkHold::empty(filler);
  // A mission that has already ended (time up) is not completed afterwards.
  if (GamePlayScript::instance && !GamePlayScript::GameComplete) GamePlayScript::instance->ShowGameComplete();
}

namespace {
using C = ProCraneScript;
const bool registered = hs::describe<C>("ProCraneScript")
                            .field("CraneCenter", &C::CraneCenter)
                            .field("Arm1", &C::Arm1)
                            .field("Arm2", &C::Arm2)
                            .field("CraneHand", &C::CraneHand)
                            .field("smoothVal", &C::smoothVal)
                            .field("filler", &C::filler)
                            .field("ispark", &C::ispark)
                            .done();
}  // namespace
