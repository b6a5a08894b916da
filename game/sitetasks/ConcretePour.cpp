/*
 * Switches an effect object on while a "barPos" marker stays in the zone and off when one leaves.
 */
#include "game/sitetasks/ConcretePour.h"

#include "engine/core/Describe.h"
#include "engine/physics/Collider.h"
#include "game/mission/SiteRules.h"

namespace {
const bool registered =
    hs::describe<ConcretePour>("ConcretePour").field("objectEnable", &ConcretePour::objectEnable).done();
}

void ConcretePour::onTriggerStay(hs::Collider& other) {
  hs::GameObject* o = site::objectOf(other);
  // Activity is tested on every stay call, so a marker that becomes active inside the zone still
  // starts the effect.
  if (site::tagged(other, "barPos") && o && o->activeInHierarchy()) site::setActive(objectEnable, true);
}

void ConcretePour::onTriggerExit(hs::Collider& other) {
  if (site::tagged(other, "barPos")) site::setActive(objectEnable, false);
}
