#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A vehicle bed (the forklift's forks) that fixes boxes ("Object"): a box is
// taken once, seated on the bed, the forks rise, the level shows the box's
// target, and a second later the box rides on a kinematic body of its own.
class FixBox : public hs::Component {
public:
  void onTriggerEnter(hs::Collider& other) override;
  hs::Routine ReBody(hs::Ref<hs::GameObject> box);
};
