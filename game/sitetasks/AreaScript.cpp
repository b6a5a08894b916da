/*
 * Counts stones that enter an unloading area and swaps each for a heap effect. On waking it hands
 * the mission controller the total to reach; each stone then reports through site::checkCount.
 */
#include "game/sitetasks/AreaScript.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Effects.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/SiteRules.h"

namespace {
using A = AreaScript;
const bool registered = hs::describe<A>("AreaScript")
                            .field("ObjectCount", &A::ObjectCount)
                            .field("TotalObjectsCount", &A::TotalObjectsCount)
                            .field("StonesPrefab", &A::StonesPrefab)
                            .done();
}  // namespace

void AreaScript::awake() {
  ObjectCount = 0;
  GamePlayScript* gp = site::mission(*this);
  if (!gp) return;
  gp->startCounter(TotalObjectsCount);
}

void AreaScript::onTriggerEnter(hs::Collider& other) {
  if (!site::tagged(other, "stones")) return;
  hs::GameObject* stone = site::objectOf(other);
  // Untagged before counting, so another contact by the same stone fails the tag test and cannot
  // count twice.
  stone->tag = "Untagged";
  site::checkCount(*this);
  stone->setActive(false);
  // The stone is switched off, not destroyed, so its position can still be read.
  hs::Effects::spawn(StonesPrefab, stone->transform().position(), hs::Transform::fromEuler({-90.0f, 0.0f, 0.0f}));
}
