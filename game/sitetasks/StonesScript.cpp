/*
 * Collects stones in a trigger zone and shows the progress on the controller's stone bar, which
 * also decides when the mission is complete.
 */
#include "game/sitetasks/StonesScript.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/SiteRules.h"

namespace {
using S = StonesScript;
const bool registered =
    hs::describe<S>("StonesScript").staticValue("stonesAmount", &S::stonesAmount).field("filler", &S::filler).done();
}  // namespace

void StonesScript::awake() {
  // The count is static and would outlive the level, so it starts again from zero here.
  stonesAmount = 0;
  if (GamePlayScript* gp = site::mission(*this)) filler = gp->Stonefiller;
}

void StonesScript::onTriggerEnter(hs::Collider& other) {
  if (!site::tagged(other, "Object")) return;
  GamePlayScript* gp = site::mission(*this);
  if (gp) site::setActive(gp->StoneFillerBg, true);
  hs::GameObject* stone = site::objectOf(other);
  // Dropping the tag keeps the same stone from counting again if it re-enters the zone.
  stone->tag = "Untagged";
  stone->setParent(nullptr, true);
  stonesAmount += 1;
  site::setFill(filler, site::fillOf(filler) + 0.1f);
  if (site::fillOf(filler) == 1.0f) site::completeMission(*this);
}
