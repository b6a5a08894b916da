/*
 * Flattens a sand heap after the roller touches it. The contact is reported to the road roller and
 * the trigger box is switched off, then a routine moves the two children over several frames.
 */
#include "game/sitetasks/DescreaseSand.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/machines/RoadRollerScript.h"
#include "game/mission/SiteRules.h"

namespace {
const bool registered = hs::describe<DescreaseSand>("DescreaseSand").done();
}

void DescreaseSand::awake() {
  const auto& children = gameObject()->children();
  child1 = children.size() > 0 ? children[0].get() : nullptr;
  child2 = children.size() > 1 ? children[1].get() : nullptr;
  childPositionVal = -0.21f;
}

void DescreaseSand::onTriggerEnter(hs::Collider& other) {
  if (!site::tagged(other, "Roller")) return;
  if (RoadRollerScript::Instance) RoadRollerScript::Instance->FillingSand();
  else site::levelDefect(*this, "no road roller to report to");
  // Without its box the heap is not triggered again, so it reports once and one MoveUp runs.
  if (auto* box = gameObject()->getComponent<hs::BoxCollider>()) box->setEnabled(false);
  startRoutine(MoveUp());
}

hs::Routine DescreaseSand::MoveUp() {
  if (!child1) {
    site::levelDefect(*this, "a sand heap needs the heap as first child");
    co_return;
  }
  // Both children are tested again on each pass, since they may disappear during the wait. The
  // heap's height sets the end; the layer stops rising by itself at about -0.06.
  while (child1 && child1->transform().localPosition.y > childPositionVal) {
    // Moves by the frame's time: from y 0, passes of 0.02 s end after 11 steps at -0.22.
    child1->transform().localPosition.y -= hs::Time::deltaTime();
    if (child2 && child2->transform().localPosition.y < -0.06f)
      child2->transform().localPosition.y += hs::Time::deltaTime();
    co_await wt;
  }
}
