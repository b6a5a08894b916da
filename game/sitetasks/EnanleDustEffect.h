#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A dust zone: its dust effect shows while a machine's effect marker
// ("StratEffect") is in it.
class EnanleDustEffect : public hs::Component {
public:
  hs::Ref<hs::GameObject> objectEnable;

  void onTriggerStay(hs::Collider& other) override;
  void onTriggerExit(hs::Collider& other) override;
};
