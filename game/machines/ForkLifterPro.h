#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"

// A forklift: the fork carriage rises and falls on slider 7. Parking locks it.
class ForkLifterPro : public hs::Component {
public:
  hs::Ref<hs::GameObject> FrontLifter;
  hs::Ref<hs::Image> filler;
  bool ispark = false;
  // Set by the layout: the lifting speed (units per second) and the carriage's height limits.
  float smoothVal = 0.0f;
  float min = 0.0f, max = 0.0f;

  void start() override;
  void update() override;
  void onTriggerEnter(hs::Collider& other) override;
  void onTriggerStay(hs::Collider& other) override;
  void onTriggerExit(hs::Collider& other) override;
};
