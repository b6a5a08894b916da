#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"

// A digger: arm on slider 8, bucket on slider 9. Reaching a volume tagged
// "diggerComplete" completes its mission; parking only locks it.
class DiggerScript : public hs::Component {
public:
  static inline DiggerScript* instance = nullptr;

  hs::Ref<hs::GameObject> truckBackSide;  // the arm
  hs::Ref<hs::GameObject> TruckGate;      // the bucket
  hs::Ref<hs::Image> filler;
  bool ispark = false;
  bool isdiggerComplete = false;
  // Limits in degrees, set by the layout: the bucket's and the arm's.
  float min = 0.0f, max = 0.0f;
  float bmin = 0.0f, bmax = 0.0f;

  void start() override;
  void onDestroy() override;
  void update() override;
  void onTriggerStay(hs::Collider& other) override;
  void onTriggerExit(hs::Collider& other) override;
};
