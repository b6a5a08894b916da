#pragma once
#include "engine/core/Component.h"
#include "engine/data/PrefabRef.h"

// An unloading area: each stone ("stones") unloaded in it counts once on the
// controller (CheckCount) and leaves a heap lying on its side where it fell.
class AreaScript : public hs::Component {
public:
  int ObjectCount = 0;
  int TotalObjectsCount = 0;
  hs::PrefabRef StonesPrefab;

  void awake() override;
  void onTriggerEnter(hs::Collider& other) override;
};
