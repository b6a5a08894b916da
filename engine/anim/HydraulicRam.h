#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace hs {

// A hydraulic ram between two joints: after everything has moved each
// frame, its `cylinder` is laid from the `base` anchor toward the `end`
// anchor and its `rod` back from `end` into the cylinder, so the pair spans
// the joints at any angle and the rod slides out as they part. Both parts
// are y-axis meshes (cylinders); their lengths along y are set here.
class HydraulicRam : public Component {
public:
  Ref<GameObject> base, end;
  Ref<GameObject> cylinder, rod;
  float cylinderLength = 1.0f;  // metres, capped by the joints' distance
  float rodLength = 1.0f;       // at least; longer when the joints part further
  float overlap = 0.1f;         // rod kept inside the cylinder at full stretch

  void start() override { follow(); }
  void lateUpdate() override { follow(); }
  // Lays both parts between the anchors as they stand now.
  void follow();
};

}  // namespace hs
