#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/menus/VehicleType1.h"

// A level's vehicle slot: its first child is the standard version of the
// vehicle, its second the pro version. It switches on the pro version when the
// player owns it and chose it in the garage, else the standard one, and points
// the minimap at the vehicle.
class ProSelectionFinalizer1 : public hs::Component {
public:
  VehicleType1 vehicleType = VehicleType1::Truck;
  hs::Ref<hs::GameObject> Vehicle;
  bool isVehicle = true;

  void start() override;
  void onEnable() override;
  void onDisable() override;

  void ActiveVehiclenew();
  void checkStatus(int n);
  // Re-evaluates the slot, as after a pro vehicle was unlocked by a video.
  void ActiveNextVehicle();

private:
  hs::GameObject* version(size_t index) const;
  void pointMinimap();
  hs::Connection unlocked_;
};
