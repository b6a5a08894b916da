#include "game/menus/ProSelectionFinalizer1.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Minimap.h"
#include "engine/store/SettingsStore.h"
#include "game/menus/ProController.h"
#include "game/menus/VehicleSelectionScript.h"
#include "game/mission/GamePlayScript.h"

namespace {

// The driving package's active vehicle, looked up by its registered name so
// that slots work in levels whatever the package's build holds.
hs::GameObject* activeDrivenVehicle() {
  const hs::TypeInfo* driving = hs::TypeRegistry::find("VehicleController");
  if (!driving) return nullptr;
  hs::GameObject* found = nullptr;
  hs::SceneManager::forEachObject([&](hs::GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (c->enabled() && !c->isDestroyed() && c->type() && c->type()->isA(*driving)) {
        found = &o;
        return;
      }
  });
  return found;
}

}  // namespace

void ProSelectionFinalizer1::onEnable() {
  subscription_ = GamePlayScript::OnProWatchVideoVehicle.add([this] { ActiveNextVehicle(); });
}

void ProSelectionFinalizer1::onDisable() {
  GamePlayScript::OnProWatchVideoVehicle.remove(subscription_);
  subscription_ = 0;
}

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
  Vehicle = version(0);
}

void ProSelectionFinalizer1::checkStatus(int n) {
  bool owned = hs::SettingsStore::getInt("Vehicle" + std::to_string(n) + "Status", 0) == 1;
  bool pro = owned && VehicleSelectionScript::isProVehicle;
  hs::GameObject* chosen = version(pro ? 1 : 0);
  if (chosen) chosen->setActive(true);
  Vehicle = chosen;
  if (isVehicle) pointMinimap();
}

void ProSelectionFinalizer1::pointMinimap() {
  hs::Minimap* map = hs::Minimap::main();
  if (!map) return;
  map->ClearPlayer();
  // Without the driving package in the level the slot's own vehicle stands in.
  hs::GameObject* driven = activeDrivenVehicle();
  map->SetPlayer(driven ? driven : Vehicle.get());
}

void ProSelectionFinalizer1::ActiveNextVehicle() {
  for (size_t i = 0; i < 2; ++i)
    if (hs::GameObject* v = version(i)) v->setActive(false);
  if (hs::Minimap* map = hs::Minimap::main()) map->ClearPlayer();
  ActiveVehiclenew();
}

namespace {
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
