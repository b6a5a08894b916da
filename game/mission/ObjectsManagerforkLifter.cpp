/*
 * Counts finished crates towards TotalObjectsCount and reveals crates from Objects, as two
 * separate calls. ShowText raises the count and cheers or completes the mission; ActiveNextObject
 * activates the entry at the present count without changing it. Which crate appears therefore
 * depends on whether it is called before or after ShowText.
 */
#include "game/mission/ObjectsManagerforkLifter.h"

#include "engine/core/Describe.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/SiteRules.h"

namespace {
using M = ObjectsManagerforkLifter;
const bool registered = hs::describe<M>("ObjectsManagerforkLifter")
                            .field("Objects", &M::Objects)
                            .field("TotalObjectsCount", &M::TotalObjectsCount)
                            .field("ObjectCount", &M::ObjectCount)
                            .field("objText", &M::objText)
                            .op("ShowText", &M::ShowText)
                            .op("ActiveNextObject", &M::ActiveNextObject)
                            .done();
}  // namespace

void ObjectsManagerforkLifter::start() {
  instance = this;
  ObjectCount = 0;
  GamePlayScript* gp = site::mission(*this);
  if (!gp) return;
  objText = gp->objText;
  gp->startCounter(TotalObjectsCount);
}

void ObjectsManagerforkLifter::onDestroy() {
  // Leaves the registration of a counter that has since taken over.
  if (instance == this) instance = nullptr;
}

void ObjectsManagerforkLifter::ShowText() {
  ObjectCount += 1;
  // With a total of 4, counts 1 to 3 cheer and the fourth completes the mission.
  if (ObjectCount >= TotalObjectsCount) {
    site::completeMission(*this);
    return;
  }
  startRoutine(Encourage("Load another Object"));
}

void ObjectsManagerforkLifter::ActiveNextObject() {
  if (ObjectCount < 0 || ObjectCount >= static_cast<int>(Objects.size()) || !Objects[ObjectCount]) {
    site::levelDefect(*this, "no object " + std::to_string(ObjectCount) + " in Objects");
    return;
  }
  // At a count of 2 this is the third crate; calling again before the next ShowText activates the
  // same one.
  Objects[ObjectCount]->setActive(true);
}

hs::Routine ObjectsManagerforkLifter::Encourage(std::string message) {
  if (objText) objText->text = message;
  co_await hs::WaitForSeconds{2.0};
  if (objText) objText->text = "";
}
