/*
 * Each physics step feeds the active vehicle to an upright watch of its own; when the watch's
 * update returns true, the vehicle is put back at the watch's safe pose, the recovery is counted
 * and the message shown. One watch per vehicle keeps the machines' states apart when the player
 * switches.
 */
#include "game/mission/MachineRecovery.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/GamePlayScript.h"

namespace {
using M = MachineRecovery;
const bool registered = hs::describe<M>("MachineRecovery")
                            .field("lostSeconds", &M::lostSeconds)
                            .field("steadySeconds", &M::steadySeconds)
                            .field("message", &M::message)
                            .field("recoveries", &M::recoveries)
                            .done();
}  // namespace

hs::UprightWatch& MachineRecovery::watchFor(hs::VehicleController& vehicle) {
  // Entries whose vehicle is gone are dropped before the search. Erasing and adding both move
  // elements, so a returned reference holds only until the next call.
  std::erase_if(watches_, [](const auto& w) { return !w.first; });
  for (auto& [v, watch] : watches_)
    if (v.get() == &vehicle) return watch;
  hs::UprightWatch watch;
  // The limits are copied here, so later changes to the fields do not reach a watch that already
  // exists.
  watch.lostSeconds = lostSeconds;
  watch.steadySeconds = steadySeconds;
  watches_.emplace_back(&vehicle, watch);
  return watches_.back().second;
}

void MachineRecovery::fixedUpdate() {
  if (!GamePlayScript::GameStart || GamePlayScript::GameComplete) return;
  hs::VehicleController* vehicle = hs::VehicleController::active();
  if (!vehicle) return;
  hs::UprightWatch& watch = watchFor(*vehicle);
  hs::Rigidbody* body = vehicle->rigidbody();
  if (!body || body->isKinematic()) {
    watch.restart();
    return;
  }
  if (!watch.update(*vehicle, hs::Time::deltaTime())) return;
  hs::UprightWatch::putBack(*vehicle, watch.safePosition(), watch.safeRotation());
  watch.restart();
  ++recoveries;
  if (GamePlayScript* gp = GamePlayScript::instance) gp->ShowText(message);
}
