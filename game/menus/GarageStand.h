#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The garage's display models. Each holder is named after a vehicle kind
// ("Digger"); it receives that kind's prefab (assets/prefabs/vehicles/<Name>,
// a root whose first child is the standard version and second the pro one),
// or a placeholder made of primitives while the prefab does not exist. The
// standard version stands on the left turntable and the pro version on the
// right; both are scaled to fit the stand and turn slowly. Display copies keep
// only their meshes (and their rams and drums): nothing drives, collides or plays sounds in the garage.
class GarageStand : public hs::Component {
public:
  std::vector<hs::Ref<hs::GameObject>> holders;
  bool showPro = true;     // false: one turntable with the standard version
  float spacing = 6.5f;    // metres between the two turntables
  float fitSize = 5.5f;    // the longest side of a model on the stand
  float fitHeight = 3.4f;  // and at most this tall above it
  float degreesPerSecond = 24.0f;

  void awake() override;
  void update() override;

private:
  void build(hs::GameObject& holder);
  hs::GameObject* buildVersion(hs::GameObject& holder, int kind, bool pro, float x);
};
