#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// An effect zone: shows its effect object while an active steel-bar marker
// ("barPos") is inside it.
class ConcretePour : public hs::Component {
public:
  hs::Ref<hs::GameObject> objectEnable;

  void onTriggerStay(hs::Collider& other) override;
  void onTriggerExit(hs::Collider& other) override;
};
