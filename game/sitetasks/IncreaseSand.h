#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

// A sand patch of a sand-filling level: when the sand-filling machine
// ("Dest") reaches it, it reports once to the machine's counter and its sand
// rises out of the ground. Data key: "childPositionVal" (0.052).
class IncreaseSand : public hs::Component {
public:
  hs::Ref<hs::GameObject> child;  // the visible sand that rises
  hs::Ref<hs::BoxCollider> col;
  float childPositionVal = 0.052f;
  hs::WaitForSeconds wt{0.01};

  void awake() override;
  void onTriggerEnter(hs::Collider& other) override;
  hs::Routine MoveUp();
};
