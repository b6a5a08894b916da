#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A crane hook (slider 13): its height is a pose of an animation, and the
// hook object follows a pivot point.
class CraneHuk : public hs::Component {
public:
  hs::Ref<hs::Animator> H3Anim;
  float H3Val = 0.0f;
  float max = 1.0f;
  hs::Ref<hs::GameObject> hukTrans;
  hs::Ref<hs::GameObject> hukPivot;

  void start() override;
  void update() override;
};
