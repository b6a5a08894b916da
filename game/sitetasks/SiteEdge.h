#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The edge of a level's site, on the shared SiteEdge prefab: of the prefab's
// looks (its children "Yard", "Country", "Tunnel", ...) the one named `look`
// is shown, and its "Side" is laid out four times round a `width` x `depth`
// rectangle centred on the object. Along each side its parts' meshes and box
// colliders stretch to the side's length; the colliders stop machines.
class SiteEdge : public hs::Component {
public:
  float width = 100.0f;  // along x
  float depth = 100.0f;  // along z
  std::string look = "Yard";

  void awake() override;

private:
  void layOut(hs::GameObject& group);
};
