/*
 * Each slot decides which of its child objects takes part in the level and keeps the result in
 * Vehicle for the minimap and the site tasks. On start, ActiveVehiclenew checks the type and
 * checkStatus picks the version from the stored ownership and the garage's isProVehicle flag. The
 * unlock event runs the same choice again after both versions are switched off.
 */
#include "game/menus/ProSelectionFinalizer1.h"

#include <string>

#include "engine/services/Minimap.h"
#include "engine/store/SettingsStore.h"
#include "engine/vehicle/VehicleController.h"
#include "game/menus/ProController.h"
#include "game/menus/VehicleSelectionScript.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/VehicleSlot.h"
#include "game/state/PrefKeys.h"

void ProSelectionFinalizer1::onEnable() {
  unlocked_ = GamePlayScript::OnProWatchVideoVehicle.connect([this] { ActiveNextVehicle(); });
}

// Dropping the connection stops a disabled slot from answering the event; onEnable makes a new
// one.
void ProSelectionFinalizer1::onDisable() { unlocked_.reset(); }

void ProSelectionFinalizer1::start() { ActiveVehiclenew(); }

hs::GameObject* ProSelectionFinalizer1::version(size_t index) const {
  const auto& kids = gameObject()->children();
  return index < kids.size() ? kids[index].get() : nullptr;
}

void ProSelectionFinalizer1::ActiveVehiclenew() {
  int n = static_cast<int>(vehicleType);
  if (n >= 0 && n < vehicleType1Count) {
    checkStatus(n);
    return;
  }
  // A type outside the range still records the first child, but neither activates it nor touches
  // the minimap.
  Vehicle = version(0);
}

void ProSelectionFinalizer1::checkStatus(int n) {
  bool owned = hs::SettingsStore::getInt(PrefKeys::vehicleStatus(n), 0) == 1;
  // Owning the pro version is not enough: a player who picked the standard one in the garage gets
  // child 0.
  bool pro = owned && VehicleSelectionScript::isProVehicle;
  hs::GameObject* chosen = version(pro ? 1 : 0);
  if (chosen) chosen->setActive(true);
  // Vehicle must be set before pointMinimap, which falls back on it when no vehicle is being
  // driven.
  Vehicle = chosen;
  if (isVehicle) pointMinimap();
}

void ProSelectionFinalizer1::pointMinimap() {
  hs::Minimap* map = hs::Minimap::main();
  if (!map) return;
  map->ClearPlayer();
  // A slot whose version is not driven (a crane on a fixed base) is followed itself.
  hs::VehicleController* driven = hs::VehicleController::active();
  map->SetPlayer(driven ? driven->gameObject() : Vehicle.get());
}

void ProSelectionFinalizer1::ActiveNextVehicle() {
  // checkStatus only switches a version on, so without this loop the standard and pro versions
  // could both be active after an unlock.
  for (size_t i = 0; i < 2; ++i)
    if (hs::GameObject* v = version(i)) v->setActive(false);
  if (hs::Minimap* map = hs::Minimap::main()) map->ClearPlayer();
  ActiveVehiclenew();
}

namespace {

// The site tasks fit parts onto the version a slot chose.
VehicleSlot readSlot(hs::GameObject& object) {
  auto* slot = object.getComponent<ProSelectionFinalizer1>();
  // The flag tells an object that is no slot from a slot that has no vehicle.
  return {slot != nullptr, slot ? slot->Vehicle.get() : nullptr};
}
// The comma expression registers the reader while statics are initialised and leaves true as the
// value.
const bool slotsReadable = (VehicleSlot::setReader(&readSlot), true);

using S = ProSelectionFinalizer1;
const bool registered = hs::describe<S>("ProSelectionFinalizer1")
                            .field("vehicleType", &S::vehicleType)
                            .field("Vehicle", &S::Vehicle)
                            .field("isVehicle", &S::isVehicle)
                            .op("ActiveVehiclenew", &S::ActiveVehiclenew)
                            .op("ActiveNextVehicle", &S::ActiveNextVehicle)
                            .op("checkStatus", &S::checkStatus)
                            .done();
}  // namespace
