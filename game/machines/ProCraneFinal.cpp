/*
 * Drives a crane's joints and claws from the shared sliders and runs its park hold. update moves
 * the bar by ispark, which the trigger callbacks set and clear. When the bar is full inside a park
 * volume, park snaps the crane there, locks it and switches the component off. IsOnce closes that
 * path for two reasons: the crane has parked, or it has touched a "Failed" body.
 */
#include "game/machines/ProCraneFinal.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/machines/JointMotion.h"
#include "game/machines/ParkHold.h"
#include "game/machines/SliderHandler.h"
#include "game/mission/GamePlayScript.h"

namespace {
// Bar share per second, so an empty bar needs 10 seconds of parking.
constexpr float kParkRate = 0.1f;
const JointMotion kTurntable{0.0f, -10.0f, 10.0f, -90.0f, 90.0f};
const JointMotion kArm1{0.0f, -10.0f, 10.0f, -55.0f, 0.0f};
const JointMotion kArm2{0.0f, -10.0f, 10.0f, -60.0f, 20.0f};
const JointMotion kClaw{0.0f, 30.0f, -30.0f, -20.0f, 50.0f};
// The grab's last two children (its frame and hook) do not move.
constexpr size_t kFixedParts = 2;

// The tag may sit on the reported object or on the object that owns the collider, so both are
// tested.
bool taggedFailed(const hs::Collision& c) {
  if (c.gameObject && c.gameObject->tag == "Failed") return true;
  return c.collider && c.collider->gameObject()->tag == "Failed";
}
}  // namespace

void ProCraneFinal::start() {
  takeClaws();
  if (GamePlayScript* g = GamePlayScript::instance) filler = g->filler;
}

void ProCraneFinal::takeClaws() {
  if (!CraneHand) return;
  const auto& kids = CraneHand->children();
  // The sizes are unsigned, so subtracting 2 from a single child would wrap to a huge count; 6
  // children give 4 claws.
  size_t claws = kids.size() > kFixedParts ? kids.size() - kFixedParts : 0;
  if (claws > Childstransforms.size()) {
    hs::Log::error("ProCraneFinal on " + gameObject()->path() + ": the grab has " + std::to_string(claws) +
                   " claws, only " + std::to_string(Childstransforms.size()) + " are worked");
    claws = Childstransforms.size();
  }
  // Slots past the last claw keep what they held, and turnClaws skips the null ones.
  for (size_t i = 0; i < claws; ++i) Childstransforms[i] = kids[i].get();
}

void ProCraneFinal::update() {
  float dt = hs::Time::deltaTime();
  ParkHold::fill(filler, ispark, kParkRate, dt);
  float turn = SliderHandler::Slider6Val;
  if (turn > 0.0f) hs::Log::info("great value");
  else if (turn < 0.0f) hs::Log::info("Less value");
  turnLocalAxis(CraneCenter.get(), 1, kTurntable, turn, dt);
  turnLocalAxis(Arm1.get(), 0, kArm1, SliderHandler::Slider3Val, dt);
  turnLocalAxis(Arm2.get(), 0, kArm2, SliderHandler::Slider4Val, dt);
  turnClaws(SliderHandler::Slider5Val, dt);
}

void ProCraneFinal::turnClaws(float slider, float dt) {
  for (auto& claw : Childstransforms) {
    if (!claw) continue;
    hs::Transform& t = claw->transform();
    glm::vec3 e = t.localEulerAngles();
    // Only X is driven; Y is kept so each claw goes on facing its own way round the grab, and Z is
    // forced to 0.
    t.setLocalEulerAngles({movedAngle(e.x, kClaw, slider, dt), e.y, 0.0f});
  }
}

void ProCraneFinal::onTriggerStay(hs::Collider& other) {
  // stay comes first because it also sets ispark: a barred crane still fills the bar but never
  // gets to park.
  if (ParkHold::stay(other, ispark, filler) && ParkHold::full(filler) && !IsOnce) park(ParkHold::volumeOf(other));
}

void ProCraneFinal::onTriggerExit(hs::Collider& other) { ParkHold::leave(other, ispark); }

void ProCraneFinal::onCollisionEnter(const hs::Collision& collision) {
  if (!IsOnce && taggedFailed(collision)) IsOnce = true;
}

void ProCraneFinal::park(hs::GameObject& volume) {
  IsOnce = true;
  ParkHold::moveTo(*gameObject(), volume);
  ParkHold::lock(*gameObject());
  ParkHold::removeVolume(volume);
  // With update stopped, ispark can stay true without refilling the bar that is emptied next.
  setEnabled(false);
  ParkHold::empty(filler);
}

namespace {
using C = ProCraneFinal;
const bool registered = hs::describe<C>("ProCraneFinal")
                            .field("CraneCenter", &C::CraneCenter)
                            .field("Arm1", &C::Arm1)
                            .field("Arm2", &C::Arm2)
                            .field("CraneHand", &C::CraneHand)
                            .field("filler", &C::filler)
                            .field("ispark", &C::ispark)
                            .field("Childstransforms", &C::Childstransforms)
                            .field("IsOnce", &C::IsOnce)
                            .done();
}  // namespace
