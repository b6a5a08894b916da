#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A cage of bars carried by the four-claw crane: each steel-bar marker
// ("barPos") it meets sends its next bar flying onto the marker's parent
// (MoveToPoint) and counts; after the last bar the level's next object shows.
class CageWallScript : public hs::Component {
public:
  int barcount = 0;
  std::vector<hs::Ref<hs::GameObject>> bars;

  void awake() override;
  void onTriggerEnter(hs::Collider& other) override;

private:
  // A marker touching several of the cage's colliders in one step takes one bar.
  std::vector<hs::Ref<hs::GameObject>> usedMarkers_;
};
