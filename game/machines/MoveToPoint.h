#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Glides its object onto `target` (position and rotation) and, once it sits
// there exactly, enables the object's collider. It keeps placing the object on
// the target for as long as it is enabled.
class MoveToPoint : public hs::Component {
public:
  hs::Ref<hs::GameObject> target;

  void update() override;
};
