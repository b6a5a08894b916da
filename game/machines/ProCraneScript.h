#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"

// A mobile crane with turntable (slider 6), two arms (3, 4) and a tilting grab
// (5). Its mission completes when it is parked.
class ProCraneScript : public hs::Component {
public:
  hs::Ref<hs::GameObject> CraneCenter, Arm1, Arm2, CraneHand;
  float smoothVal = 0.0f;  // the grab's rate in degrees per second, set by the layout
  hs::Ref<hs::Image> filler;
  bool ispark = false;

  void start() override;
  void update() override;
  void onTriggerEnter(hs::Collider& other) override;
  void onTriggerStay(hs::Collider& other) override;
  void onTriggerExit(hs::Collider& other) override;

private:
  void park(hs::GameObject& volume);
};
