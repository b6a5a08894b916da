#include "game/sitetasks/SteelBar.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/ObjectsManager.h"
#include "game/mission/SiteRules.h"
#include "game/sitetasks/SteelBarPlacement.h"

namespace {
using B = SteelBar;
const bool registered = hs::describe<B>("SteelBar")
                            .field("filler", &B::filler)
                            .field("ispark", &B::ispark)
                            .field("Pickpoint", &B::Pickpoint)
                            .field("_barposition", &B::_barposition)
                            .field("rotationAngel", &B::rotationAngel)
                            .done();
}  // namespace

void SteelBar::awake() {
  if (GamePlayScript* gp = site::mission(*this)) filler = gp->Stonefiller;
}

// The counter text is written when the bar starts, after the level's counter
// has set the total (a bar revealed later writes it again, to the same effect).
void SteelBar::start() {
  GamePlayScript* gp = GamePlayScript::instance;
  if (!gp) return;
  gp->showCounter(" / " + std::to_string(gp->TotalCount));
}

void SteelBar::onTriggerEnter(hs::Collider& other) {
  if (!site::tagged(other, "barPos")) return;
  hs::GameObject* marker = site::objectOf(other);
  site::placeBar(*this, *marker, filler, ispark, Pickpoint, {_barposition, rotationAngel, false});
  if (ObjectsManager::instance) ObjectsManager::instance->ShowTextRoof();
  else site::levelDefect(*this, "no ObjectsManager to count the bar");
  site::placedOnce(*this);
}
