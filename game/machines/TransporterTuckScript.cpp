/*
 * Runs the park hold for a transporter: update moves the mission's stone bar by ispark, and a full
 * bar inside a park volume completes the mission. The truck is locked where it stands, without
 * being moved onto the volume.
 */
#include "game/machines/TransporterTuckScript.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "game/machines/ParkHold.h"
#include "game/mission/GamePlayScript.h"

namespace {
// 2.5 seconds from empty to full.
constexpr float kParkRate = 0.4f;
}  // namespace

void TransporterTuckScript::start() {
  if (GamePlayScript* g = GamePlayScript::instance) filler = g->Stonefiller;
}

void TransporterTuckScript::update() { ParkHold::fill(filler, ispark, kParkRate, hs::Time::deltaTime()); }

void TransporterTuckScript::onTriggerStay(hs::Collider& other) {
  // stay must run first, since it sets ispark. The component stays enabled, so GameComplete is
  // what blocks a second completion.
  if (!ParkHold::stay(other, ispark, filler) || !ParkHold::full(filler) || GamePlayScript::GameComplete) return;
  ParkHold::lock(*gameObject());
  ParkHold::removeVolume(ParkHold::volumeOf(other));
  if (GamePlayScript::instance) GamePlayScript::instance->ShowGameComplete();
}

void TransporterTuckScript::onTriggerExit(hs::Collider& other) { ParkHold::leave(other, ispark); }

namespace {
using C = TransporterTuckScript;
const bool registered =
    hs::describe<C>("TransporterTuckScript").field("filler", &C::filler).field("ispark", &C::ispark).done();
}  // namespace
