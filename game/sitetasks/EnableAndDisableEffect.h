#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A work-effect zone: while a machine's effect marker ("StratEffect") is in
// it, the particle effect runs, and `objectEnable` shows only while the
// player's vehicle stands (speed at most 1); on leaving, the other way round.
class EnableAndDisableEffect : public hs::Component {
public:
  hs::Ref<hs::GameObject> objectEnable;
  hs::Ref<hs::GameObject> particle;

  void onTriggerStay(hs::Collider& other) override;
  void onTriggerExit(hs::Collider& other) override;
};
