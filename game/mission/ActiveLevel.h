#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Swaps two objects of a level while the fade panel covers the screen.
class ActiveLevel : public hs::Component {
public:
  hs::Ref<hs::GameObject> obj, hideobj;

  void ActiveNext();
  hs::Routine ActiveNextRoutine();
};
