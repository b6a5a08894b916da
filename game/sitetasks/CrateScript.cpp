/*
 * Turns the time a crate spends in its target zone into progress on the mission's stone bar. Stay
 * calls raise the bar and an exit lowers it; a full bar leads to Fun, which counts the crate and
 * frees it from its carrier. The crate is then placed at the target's position.
 */
#include "game/sitetasks/CrateScript.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/ObjectsManagerforkLifter.h"
#include "game/mission/SiteRules.h"
#include "game/sitetasks/ChangeOutline.h"

namespace {
using C = CrateScript;
const bool registered = hs::describe<C>("CrateScript")
                            .field("filler", &C::filler)
                            .field("changeOutline", &C::changeOutline)
                            .field("ArrowToHide", &C::ArrowToHide)
                            .op("Fun", &C::Fun)
                            .done();
}  // namespace

void CrateScript::awake() {
  if (GamePlayScript* gp = site::mission(*this)) filler = gp->Stonefiller;
}

void CrateScript::onTriggerEnter(hs::Collider& other) {
  if (site::tagged(other, "Picked") && ArrowToHide) hs::destroy(ArrowToHide.get());
}

void CrateScript::onTriggerStay(hs::Collider& other) {
  if (finished_ || !site::tagged(other, "PipePos")) return;
  // The player sees the zone's progress on the stone bar.
  if (GamePlayScript* gp = GamePlayScript::instance) site::setActive(gp->StoneFillerBg, true);
  // From empty, 334 steps of 0.003 reach 1.002; the exact test below relies on the fill being held
  // at 1.
  site::setFill(filler, site::fillOf(filler) + 0.003f);
  if (site::fillOf(filler) != 1.0f) return;
  hs::GameObject* target = site::objectOf(other);
  // Read before Fun, which destroys the target.
  glm::vec3 at = target->transform().position();
  Fun(target);
  target->tag = "Untagged";
  transform().setPosition(at);
}

void CrateScript::onTriggerExit(hs::Collider& other) {
  // Costs about 33 steps of progress; a finished crate must not touch the bar, which the next one
  // uses.
  if (!finished_ && site::tagged(other, "PipePos")) site::setFill(filler, site::fillOf(filler) - 0.1f);
}

void CrateScript::Fun(hs::GameObject* obj) {
  // Set first, so trigger calls that still arrive before the component is gone do nothing.
  finished_ = true;
  gameObject()->tag = "Untagged";
  site::setFill(filler, 0.0f);
  site::checkCount(*this);
  if (ObjectsManagerforkLifter::instance) ObjectsManagerforkLifter::instance->ShowText();
  else site::levelDefect(*this, "no ObjectsManagerforkLifter to count the crate");
  gameObject()->setParent(nullptr, true);
  if (obj) hs::destroy(obj);
  setEnabled(false);
  // Removes this component alone; the crate itself stays in the level.
  hs::destroy(this);
}
