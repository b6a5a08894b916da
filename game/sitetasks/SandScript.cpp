/*
 * Moves sand from the ground to a truck in two loads, driven by trigger contacts. pick fills the
 * bucket and enables rendere; firstDump and secondDump empty it, grow the heap in SandObject and
 * start a tween that feeds fillar the bar's value. fillar sets halfFill and completeFill, and
 * those flags decide which dump the next truck contact gets, so progress follows the bar and not
 * the contact itself.
 */
#include "game/sitetasks/SandScript.h"

#include "engine/core/Describe.h"
#include "engine/physics/Collider.h"
#include "engine/services/Tween.h"
#include "game/machines/RoadMakerLevel.h"
#include "game/machines/SliderHandler.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/ObjectivePanelScript.h"
#include "game/mission/SiteRules.h"

namespace {
using S = SandScript;
const bool registered = hs::describe<S>("SandScript")
                            .field("filler", &S::filler)
                            .field("halfFill", &S::halfFill)
                            .field("completeFill", &S::completeFill)
                            .field("sandParticles", &S::sandParticles)
                            .field("SandObject", &S::SandObject)
                            .field("GroundMeshObject", &S::GroundMeshObject)
                            .field("sandrendrer", &S::sandrendrer)
                            .field("rendere", &S::rendere)
                            .field("Arrow1", &S::Arrow1)
                            .field("Arrow2", &S::Arrow2)
                            .field("sandpick", &S::sandpick)
                            .op("fillar", &S::fillar)
                            .op("activeNextLevel", &S::activeNextLevel)
                            .done();

void scaleTo(const hs::Ref<hs::GameObject>& object, glm::vec3 to, float seconds) {
  if (object) hs::Tween::scale(object.get(), to, seconds);
}

// The fallback of 1 has no effect in the end, because scaleTo ignores the same missing object.
glm::vec3 scaleOf(const hs::Ref<hs::GameObject>& object) {
  return object ? object->transform().localScale : glm::vec3(1.0f);
}

}  // namespace

void SandScript::awake() {
  GamePlayScript* gp = site::mission(*this);
  if (!gp) return;
  filler = gp->Stonefiller;
  // The player sees the truck's load grow on the stone bar.
  site::setActive(gp->StoneFillerBg, true);
}

void SandScript::onTriggerEnter(hs::Collider& other) {
  if (site::tagged(other, "sand") && sandpick) pick();
  // The second load needs a new pick: firstDump switches rendere off, and pick switches it on
  // again.
  if (site::tagged(other, "truckbody") && !halfFill) firstDump();
  else if (site::tagged(other, "truckbody") && halfFill && !completeFill && rendere && rendere->enabled()) secondDump();
}

void SandScript::playSand() {
  if (sandParticles) sandParticles->play();
}

void SandScript::pick() {
  sandpick = false;
  site::setActive(Arrow1, false);
  site::setActive(Arrow2, true);
  playSand();
  if (rendere) rendere->setEnabled(true);
  scaleTo(sandrendrer, glm::vec3(1.0f), 3.0f);
  // Each pick lowers the ground's height scale by 0.5 from its present value, for example from 2.0
  // to 1.5 and next time to 1.0.
  scaleTo(GroundMeshObject, {2.6f, scaleOf(GroundMeshObject).y - 0.5f, 1.2f}, 2.0f);
  SliderHandler::Slider9Val = 1.0f;
}

void SandScript::firstDump() {
  // The bucket brushing the body again while the first load still pours
  // would start a second half-load; one pour at a time.
  if (firstDumpTween_ && hs::Tween::isRunning(firstDumpTween_)) return;
  SliderHandler::Slider9Val = -1.0f;
  site::setActive(Arrow1, true);
  site::setActive(Arrow2, false);
  playSand();
  scaleTo(sandrendrer, glm::vec3(0.0f), 3.0f);
  glm::vec3 heap = scaleOf(SandObject);
  scaleTo(SandObject, {heap.x, 1.0f, heap.z}, 3.0f);
  float from = site::fillOf(filler);
  // From an empty bar this ends on exactly 0.5, the value fillar tests for.
  firstDumpTween_ = hs::Tween::value(this, from, from + 0.5f, 2.0f, "fillar", hs::Ease::Linear);
  if (rendere) rendere->setEnabled(false);
  // Allows the next contact with sand to pick the second load.
  sandpick = true;
}

void SandScript::secondDump() {
  SliderHandler::Slider9Val = -1.0f;
  site::setActive(Arrow2, false);
  playSand();
  scaleTo(sandrendrer, glm::vec3(0.0f), 3.0f);
  glm::vec3 heap = scaleOf(SandObject);
  scaleTo(SandObject, {heap.x, 2.0f, heap.z}, 3.0f);
  // With the bar at 0.5 the tween runs to 1.5 in 2 s, so it passes 1.0 after about 1 s.
  hs::Tween::value(this, 0.5f, site::fillOf(filler) + 1.0f, 2.0f, "fillar", hs::Ease::Linear);
}

void SandScript::fillar(float val) {
  if (!filler) return;
  filler->setFillAmount(val);
  // The comparison is exact, so a value merely near 0.5 does not mark the half. halfFill keeps the
  // text from showing again when the second pour starts at 0.5.
  if (filler->fillAmount() == 0.5f && !halfFill) {
    halfFill = true;
    if (GamePlayScript* gp = site::mission(*this)) gp->ShowText("Fill Again...");
  }
  if (filler->fillAmount() == 1.0f && !completeFill) {
    completeFill = true;
    filler->setFillAmount(0.0f);
    site::completeMission(*this);
  }
}

void SandScript::activeNextLevel() {
  if (ObjectivePanelScript::instance) site::setActive(ObjectivePanelScript::instance->objectiveDial, true);
  RoadMakerLevel* road = RoadMakerLevel::instance;
  // Without a road level the truck level stays visible, so the player is not left with neither.
  if (!road) {
    site::levelDefect(*this, "no road-making level to open");
    return;
  }
  site::setActive(road->RoadLevel, true);
  site::setActive(road->TruckLevel, false);
}
