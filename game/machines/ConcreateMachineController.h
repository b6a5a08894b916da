#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// The road concrete machine's work counter: the level's content reports each
// paved unit; 84 units fill the bar and complete the mission, while the
// machine's load (`mesh`) sinks.
class ConcreateMachineController : public hs::Component {
public:
  static inline ConcreateMachineController* Instance = nullptr;

  hs::Ref<hs::Image> filler;
  hs::Ref<hs::GameObject> mesh;
  int fillingsand = 0;

  void start() override;
  void onDestroy() override;
  void FillingSand();
};
