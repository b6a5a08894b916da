#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

// A tower crane whose three moving sections are poses of animations, scrubbed
// by sliders 12 (first section), 10 (second) and 11 (third).
class TowerCrane : public hs::Component {
public:
  hs::Ref<hs::Animator> H1Anim, H2Anim, H3Anim;
  float H1Val = 0.79f, H2Val = 0.3f, H3Val = 0.5f;

  void start() override;
  void update() override;
};
