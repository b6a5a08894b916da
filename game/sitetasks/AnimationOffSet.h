#pragma once
#include "engine/anim/MeshRenderer.h"
#include "engine/core/Component.h"

// Scrolls its renderer's main texture along u with the game's time (belts,
// water). Data key: "scrollSpeedmove" (0.5 texture units per second).
class AnimationOffSet : public hs::Component {
public:
  float scrollSpeedmove = 0.5f;
  hs::Ref<hs::MeshRenderer> meshrenderer;

  void awake() override;
  void update() override;
};
