#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Keeps the landing marker on the ground straight below a point (a hook or a
// load), so the player sees where it will come down.
class CirclePointScript : public hs::Component {
public:
  static constexpr float kRayLength = 15.0f;

  hs::Ref<hs::GameObject> circleObj;
  hs::Ref<hs::GameObject> startpointTrans;
  int _layer = ~0;          // layer mask of the surfaces the marker lands on
  float circlesize = 1.0f;  // the marker's size before the fixed 0.8 is added

  void start() override;
  void update() override;
};
