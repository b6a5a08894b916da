#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// On the pause dialog: ticks the stored steering mode.
class PausedScript : public hs::Component {
public:
  std::vector<hs::Ref<hs::GameObject>> Ticks;

  void start() override;
};
