#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// The road roller's work counter: every sand heap it flattens reports once;
// the last heap completes the mission.
class RoadRollerScript : public hs::Component {
public:
  static inline RoadRollerScript* Instance = nullptr;

  hs::Ref<hs::Image> filler;
  int fillingsand = 0;
  float totalVal = 0.0f;
  hs::Ref<hs::GameObject> SandsObject;  // one child per heap

  void start() override;
  void onDestroy() override;
  void FillingSand();
};
