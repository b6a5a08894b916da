/*
 * Places a bar on the roof only after it has been held over its marker long enough. The trigger
 * handlers just raise and lower `ispark`; update turns that flag into a rising or falling fill,
 * and onTriggerStay watches for the full bar. Once full, the bar is counted, placed through
 * placeBar, and the component retires.
 */
#include "game/sitetasks/SteelBarRoof.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/ObjectsManager.h"
#include "game/mission/SiteRules.h"
#include "game/sitetasks/SteelBarPlacement.h"

namespace {
using B = SteelBarRoof;
const bool registered = hs::describe<B>("SteelBarRoof")
                            .field("filler", &B::filler)
                            .field("ispark", &B::ispark)
                            .field("Pickpoint", &B::Pickpoint)
                            .done();
}  // namespace

void SteelBarRoof::awake() {
  if (GamePlayScript* gp = site::mission(*this)) filler = gp->Stonefiller;
}

// Written when the bar starts, after the level's counter has set the total.
void SteelBarRoof::start() {
  GamePlayScript* gp = GamePlayScript::instance;
  if (!gp) return;
  gp->showCounter(" /" + std::to_string(gp->TotalCount));
}

void SteelBarRoof::update() {
  // Scaling by the frame time makes the rate 0.7 per second at any frame rate: a frame of 0.02 s
  // moves the bar by 0.014.
  float step = 0.7f * hs::Time::deltaTime();
  site::setFill(filler, site::fillOf(filler) + (ispark ? step : -step));
}

void SteelBarRoof::onTriggerStay(hs::Collider& other) {
  if (!site::tagged(other, "barPos")) return;
  ispark = true;
  // The test is for exactly 1, so it counts on the fill stopping there; a value that ran past 1
  // would not match.
  if (site::fillOf(filler) != 1.0f) return;
  if (ObjectsManager::instance) ObjectsManager::instance->ShowTextRoof();
  else site::levelDefect(*this, "no ObjectsManager to count the bar");
  site::placeBar(*this, *site::objectOf(other), filler, ispark, Pickpoint, {{0, 0, 0}, {90, 0, 180}, true});
  site::placedOnce(*this);
}

void SteelBarRoof::onTriggerExit(hs::Collider& other) {
  if (site::tagged(other, "barPos")) ispark = false;
}
