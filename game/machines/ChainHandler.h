#pragma once
#include "engine/anim/MeshRenderer.h"
#include "engine/core/Component.h"
#include "engine/vehicle/VehicleController.h"

// A crawler track or chain: its texture scrolls with the machine's speed.
class ChainHandler : public hs::Component {
public:
  float scrollSpeedmove = 0.5f;
  hs::Ref<hs::MeshRenderer> meshrenderer;
  hs::Ref<hs::VehicleController> cantroller;

  void start() override;
  void update() override;
};
