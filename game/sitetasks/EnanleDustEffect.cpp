/*
 * Shows a dust object while a "StratEffect" marker is in the zone and hides it on exit.
 */
#include "game/sitetasks/EnanleDustEffect.h"

#include "engine/core/Describe.h"
#include "game/mission/SiteRules.h"

namespace {
const bool registered =
    hs::describe<EnanleDustEffect>("EnanleDustEffect").field("objectEnable", &EnanleDustEffect::objectEnable).done();
}

void EnanleDustEffect::onTriggerStay(hs::Collider& other) {
  // Repeated while a marker stays, so another marker's exit hides the dust only briefly.
  if (site::tagged(other, "StratEffect")) site::setActive(objectEnable, true);
}

void EnanleDustEffect::onTriggerExit(hs::Collider& other) {
  if (site::tagged(other, "StratEffect")) site::setActive(objectEnable, false);
}
