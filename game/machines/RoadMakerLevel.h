#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Holds the two stages of a road-making level: the truck stage (active first)
// and the road stage that the sand task opens when the truck is loaded.
class RoadMakerLevel : public hs::Component {
public:
  static inline RoadMakerLevel* instance = nullptr;

  hs::Ref<hs::GameObject> TruckLevel, RoadLevel;

  void start() override;
  void onDestroy() override;
};
