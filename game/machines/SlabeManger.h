#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// The slab layer's work counter: every track section laid reports once; the
// 21st completes the mission. Each report flashes a placement effect.
class SlabeManger : public hs::Component {
public:
  static inline SlabeManger* Instance = nullptr;

  hs::Ref<hs::Image> filler;
  int fillingsand = 0;
  hs::Ref<hs::GameObject> animationObject;

  void start() override;
  void onDestroy() override;
  void FillingSand();
  void offIt();
};
