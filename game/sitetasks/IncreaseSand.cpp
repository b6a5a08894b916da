/*
 * Answers a machine contact by reporting it and then raising the sand child in a coroutine. awake
 * caches the first child and the box collider that the later steps use.
 */
#include "game/sitetasks/IncreaseSand.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/machines/SandFillerScript.h"
#include "game/mission/SiteRules.h"

namespace {
using S = IncreaseSand;
const bool registered = hs::describe<S>("IncreaseSand").field("childPositionVal", &S::childPositionVal).done();
}  // namespace

void IncreaseSand::awake() {
  const auto& children = gameObject()->children();
  child = children.empty() ? nullptr : children.front().get();
  col = gameObject()->getComponent<hs::BoxCollider>();
}

void IncreaseSand::onTriggerEnter(hs::Collider& other) {
  if (!site::tagged(other, "Dest")) return;
  if (SandFillerScript::Instance) SandFillerScript::Instance->FillingSand();
  else site::levelDefect(*this, "no sand-filling machine to report to");
  // The patch counts once for the level's life.
  if (col) col->setEnabled(false);
  startRoutine(MoveUp());
}

hs::Routine IncreaseSand::MoveUp() {
  if (!child) {
    site::levelDefect(*this, "a sand patch needs its sand as first child");
    co_return;
  }
  // Height grows by elapsed time, 1 unit per second: from y 0 with 0.016 s steps, the fourth step
  // reaches 0.064, past 0.052, and the loop ends. child is tested on each pass because it can
  // vanish during the wait.
  while (child && child->transform().localPosition.y < childPositionVal) {
    glm::vec3& p = child->transform().localPosition;
    p.y += hs::Time::deltaTime();
    if (p.y >= childPositionVal && col) col->setEnabled(false);
    co_await wt;
  }
}
