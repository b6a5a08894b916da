#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// The sand thrower's work counter: every sand patch it covers reports once;
// the last patch completes the mission.
class SandFillerScript : public hs::Component {
public:
  static inline SandFillerScript* Instance = nullptr;

  hs::Ref<hs::Image> filler;
  int fillingsand = 0;
  float totalVal = 0.0f;
  hs::Ref<hs::GameObject> SandsObject;  // one child per patch
  bool isCharacter = false;             // completion also stops the sprint sound

  void start() override;
  void onDestroy() override;
  void FillingSand();
};
