#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

// A three-section hydraulic arm posed by animations (sliders 3, 4 and 5).
class CraneHydrolicScript : public hs::Component {
public:
  hs::Ref<hs::Animator> H1Anim, H2Anim, H3Anim;
  float H1Val = 0.5f, H2Val = 1.0f, H3Val = 1.0f;

  void start() override;
  void update() override;
};
