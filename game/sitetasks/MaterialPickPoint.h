#pragma once
#include "engine/core/Component.h"

// A load the crane's concrete bucket ("bucket") takes: it rides in the
// bucket from then on (taken once).
class MaterialPickPoint : public hs::Component {
public:
  void onTriggerEnter(hs::Collider& other) override;
};
