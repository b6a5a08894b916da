#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// A parking bay for one of a level's two vehicles: standing in it fills the
// filler bar a little every physics step (each exit costs 0.1). The first
// vehicle ("car1") parked stays there for good and brings in the second;
// the second ("car2") parked completes the mission. The bay goes 1 s after.
class VehiclePark : public hs::Component {
public:
  hs::Ref<hs::Image> filler;
  bool complete1 = false;
  bool complete2 = false;
  hs::Ref<hs::GameObject> SecondCar;
  bool isChangePos = false;
  float newYpos = 0.0f;
  hs::Ref<hs::GameObject> pivotpoint;

  void awake() override;
  void onTriggerStay(hs::Collider& other) override;
  void onTriggerExit(hs::Collider& other) override;

  // Finishes one parking of the vehicle whose collider is `obj`.
  void Fun(hs::GameObject* obj);

private:
  bool fillStep();
  void parkFirst(hs::Collider& car);
  void parkSecond(hs::Collider& car);
};
