#include "game/sitetasks/PavingUnit.h"

#include "engine/core/Describe.h"
#include "game/machines/ConcreateMachineController.h"
#include "game/mission/SiteRules.h"

namespace {
using P = PavingUnit;
const bool registered = hs::describe<P>("PavingUnit").field("concrete", &P::concrete).done();
}  // namespace

void PavingUnit::awake() {
  const auto& children = gameObject()->children();
  if (!concrete && !children.empty()) concrete = children.front().get();
  col = gameObject()->getComponent<hs::BoxCollider>();
}

void PavingUnit::onTriggerEnter(hs::Collider& other) {
  // A unit counts once for the level's life, whatever collider the level
  // gave it (only a box one is switched off).
  if (paved_ || !site::tagged(other, "Paver")) return;
  paved_ = true;
  if (col) col->setEnabled(false);
  site::setActive(concrete, true);
  if (ConcreateMachineController::Instance) ConcreateMachineController::Instance->FillingSand();
  else site::levelDefect(*this, "no concrete machine to report to");
}
