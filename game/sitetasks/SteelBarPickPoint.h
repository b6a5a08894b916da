#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

// A steel bar's pick point: the crane hook ("bucket") takes it when no bar
// hangs yet; the bar then swings below the hook, and the hook and crane
// sliders are set for the lift while the hook slider rests for 4 s.
class SteelBarPickPoint : public hs::Component {
public:
  hs::Ref<hs::Rigidbody> rb;
  float slider13val = 0.0f;
  float slider10val = 0.0f;

  void onTriggerEnter(hs::Collider& other) override;
  void ResetHukSlide();
};
