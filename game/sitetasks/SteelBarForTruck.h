#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// A steel bar hung on the crane hook and set on a truck-bed marker
// ("barPos"); it counts on the controller (CheckCount) and on the level's
// ObjectsManager (ShowText), then stays where it was put as the marker goes.
class SteelBarForTruck : public hs::Component {
public:
  hs::Ref<hs::Image> filler;
  bool ispark = false;
  hs::Ref<hs::GameObject> Pickpoint;

  void awake() override;
  void onTriggerEnter(hs::Collider& other) override;
};
