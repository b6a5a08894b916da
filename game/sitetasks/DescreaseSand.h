#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A sand heap of a road-rolling level: when the road roller ("Roller")
// reaches it, it reports once to the roller's counter and is flattened: the
// heap (first child) sinks while the flat layer (second child) rises.
class DescreaseSand : public hs::Component {
public:
  hs::Ref<hs::GameObject> child1;  // the heap that sinks
  hs::Ref<hs::GameObject> child2;  // the flat layer that rises
  float childPositionVal = -0.21f;
  hs::WaitForSeconds wt{0.01};

  void awake() override;
  void onTriggerEnter(hs::Collider& other) override;
  hs::Routine MoveUp();
};
