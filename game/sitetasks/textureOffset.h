#pragma once
#include "engine/anim/MeshRenderer.h"
#include "engine/core/Component.h"

// Scrolls its renderer's main texture along v with the game's time
// (conveyors, tracks). Data key: "scrollSpeed" (0.5 texture units per second).
class textureOffset : public hs::Component {
public:
  float scrollSpeed = 0.5f;
  hs::Ref<hs::MeshRenderer> rend;

  void awake() override;
  void update() override;
};
