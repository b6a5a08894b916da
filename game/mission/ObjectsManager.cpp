/*
 * Counts deliveries towards TotalObjectsCount and, after each one, either activates the next entry
 * of Objects or asks for the mission's completion. ObjectCount is both the tally and the index of
 * the next object, so the order of Objects is the order of work. start registers the instance and
 * takes over the controller's text, which Encourage later writes to.
 */
#include "game/mission/ObjectsManager.h"

#include "engine/core/Describe.h"
#include "engine/platform/Log.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/SiteRules.h"

namespace {
using M = ObjectsManager;
const bool registered = hs::describe<M>("ObjectsManager")
                            .field("Objects", &M::Objects)
                            .field("TotalObjectsCount", &M::TotalObjectsCount)
                            .field("ObjectCount", &M::ObjectCount)
                            .field("objText", &M::objText)
                            .field("NextObj", &M::NextObj)
                            .field("isShowText", &M::isShowText)
                            .field("ShowHand", &M::ShowHand)
                            .op("ActiveFirst", &M::ActiveFirst)
                            .op("ShowTextRoof", &M::ShowTextRoof)
                            .op("ShowText", &M::ShowText)
                            .op("ActiveNextBox", &M::ActiveNextBox)
                            .done();
}  // namespace

void ObjectsManager::start() {
  instance = this;
  // The count is also a data field; a value loaded from data is overwritten here.
  ObjectCount = 0;
  GamePlayScript* gp = site::mission(*this);
  if (!gp) return;
  gp->startCounter(TotalObjectsCount);
  objText = gp->objText;
  if (ShowHand) startRoutine(gp->ActiveTruckHand());
}

void ObjectsManager::onDestroy() {
  // A later level without a counter must not reach this one.
  if (instance == this) instance = nullptr;
}

void ObjectsManager::showObject(int index) {
  if (index < 0 || index >= static_cast<int>(Objects.size()) || !Objects[index]) {
    site::levelDefect(*this, "no object " + std::to_string(index) + " in Objects");
    return;
  }
  Objects[index]->setActive(true);
}

void ObjectsManager::ActiveFirst() { showObject(0); }

void ObjectsManager::ShowTextRoof() {
  ObjectCount += 1;
  if (GamePlayScript* gp = site::mission(*this); gp && gp->objectsCounter)
    gp->objectsCounter->text = std::to_string(ObjectCount);
  // With a total of 3, the first two calls reveal entries 1 and 2 and the third completes the
  // mission. Entry 0 is left to ActiveFirst.
  if (ObjectCount >= TotalObjectsCount) {
    hs::Log::info("Completed...");
    site::completeMission(*this);
    return;
  }
  showObject(ObjectCount);
  startRoutine(Encourage("Load another Object"));
}

// Counts like ShowTextRoof, but leaves the controller's objectsCounter text alone and cheers only
// when isShowText is set.
void ObjectsManager::ShowText() {
  ObjectCount += 1;
  if (ObjectCount >= TotalObjectsCount) {
    site::completeMission(*this);
    return;
  }
  showObject(ObjectCount);
  if (isShowText) startRoutine(Encourage("Load another Object"));
}

// The method is called by name, so renaming ShowText means changing this string as well.
void ObjectsManager::ActiveNextBox() { invoke("ShowText", 0.3f); }

// The message is taken by value because the routine outlives the call that started it; a reference
// to the caller's temporary would dangle after the wait.
hs::Routine ObjectsManager::Encourage(std::string message) {
  if (objText) objText->text = message;
  co_await hs::WaitForSeconds{2.0};
  // Tested again, since the text object may have gone during the two seconds.
  if (objText) objText->text = "";
}
