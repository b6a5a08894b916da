#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hs {

class GameObject;

// Shows the on-screen steering the chosen steering mode asks for: `wheel` in
// the wheel mode (1), the `buttons` otherwise (touch buttons 0, tilt 2, where
// the buttons still help). It follows the mode as it changes.
class SteeringControls : public Component {
public:
  std::vector<Ref<GameObject>> buttons;
  Ref<GameObject> wheel;

  void start() override { show(); }
  void update() override { show(); }

private:
  void show();
};

}  // namespace hs
