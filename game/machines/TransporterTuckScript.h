#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"

// A transport truck without working parts: 2.5 s standing in a park volume
// completes the mission.
class TransporterTuckScript : public hs::Component {
public:
  hs::Ref<hs::Image> filler;  // the mission controller's Stonefiller
  bool ispark = false;

  void start() override;
  void update() override;
  void onTriggerStay(hs::Collider& other) override;
  void onTriggerExit(hs::Collider& other) override;
};
