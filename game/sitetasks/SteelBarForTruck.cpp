/*
 * Sets a carried bar down on a truck marker the moment the two touch, with no holding time. The
 * trigger handler counts the bar in two places, leaves the shared work to placeBar, then removes
 * the marker and retires itself.
 */
#include "game/sitetasks/SteelBarForTruck.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/ObjectsManager.h"
#include "game/mission/SiteRules.h"
#include "game/sitetasks/SteelBarPlacement.h"

namespace {
using B = SteelBarForTruck;
const bool registered = hs::describe<B>("SteelBarForTruck")
                            .field("filler", &B::filler)
                            .field("ispark", &B::ispark)
                            .field("Pickpoint", &B::Pickpoint)
                            .done();
}  // namespace

void SteelBarForTruck::awake() {
  if (GamePlayScript* gp = site::mission(*this)) filler = gp->Stonefiller;
}

void SteelBarForTruck::onTriggerEnter(hs::Collider& other) {
  if (!site::tagged(other, "barPos")) return;
  hs::GameObject* marker = site::objectOf(other);
  site::checkCount(*this);
  site::placeBar(*this, *marker, filler, ispark, Pickpoint, {{0, 0, 0}, {-90, 0, -90}, false});
  if (ObjectsManager::instance) ObjectsManager::instance->ShowText();
  else site::levelDefect(*this, "no ObjectsManager to count the bar");
  // placeBar has made the bar a child of the marker, so it must be let go before the marker is
  // destroyed, or it would go with it.
  gameObject()->setParent(nullptr, true);
  hs::destroy(marker);
  site::placedOnce(*this);
}
