#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace hs {

// A small map of the site on the heads-up display: a marker that follows one
// object of the world (the player's vehicle), and a second one on a target
// (where to go next). It sits on the map's widget; the
// map shows `worldSize` metres across its width, centred on `worldCenter`
// (world x, z). World +z is up on the map. The marker keeps to the map's edge
// when the object is outside it, and each hides while it has nothing to follow.
class Minimap : public Component {
public:
  Ref<RectTransform> playerMarker;
  Ref<GameObject> player;
  Ref<RectTransform> targetMarker;
  Ref<GameObject> target;
  glm::vec2 worldCenter{0.0f};
  float worldSize = 120.0f;

  // The map created last that is still alive, or null.
  static Minimap* main();

  void ClearPlayer();
  void SetPlayer(GameObject* target);
  void ClearTarget();
  void SetTarget(GameObject* where);
  // Where the marker goes for a world position, in the map's reference units
  // from its centre (y down, as widgets are laid out).
  glm::vec2 markerPosition(const glm::vec3& world) const;

  void awake() override;
  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

private:
  void place();
  void follow(RectTransform* marker, GameObject* followed) const;
  static inline Minimap* main_ = nullptr;
};

}  // namespace hs
