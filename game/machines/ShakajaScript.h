#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A five-claw grab: slider 5 opens and closes every claw together.
class ShakajaScript : public hs::Component {
public:
  std::vector<hs::Ref<hs::GameObject>> Childstransforms = std::vector<hs::Ref<hs::GameObject>>(5);

  void update() override;
};
