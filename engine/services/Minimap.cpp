/*
 * Converts world positions to map positions and moves two markers there, once at start, every late
 * update, and immediately whenever a followed object is set or cleared. The most recently woken
 * map registers itself as the shared instance.
 */
#include "engine/services/Minimap.h"

#include <algorithm>

#include "engine/core/Describe.h"

namespace hs {

Minimap* Minimap::main() { return main_; }

void Minimap::awake() { main_ = this; }

void Minimap::onDestroy() {
  // A newer map may have taken the slot already; an older one being destroyed must not clear it.
  if (main_ == this) main_ = nullptr;
}

void Minimap::start() { place(); }

void Minimap::lateUpdate() { place(); }

void Minimap::ClearPlayer() {
  player = nullptr;
  place();
}

void Minimap::SetPlayer(GameObject* target) {
  player = target;
  place();
}

void Minimap::ClearTarget() {
  target = nullptr;
  place();
}

void Minimap::SetTarget(GameObject* where) {
  target = where;
  place();
}

glm::vec2 Minimap::markerPosition(const glm::vec3& world) const {
  const RectTransform* map = gameObject()->getComponent<RectTransform>();
  glm::vec2 size = map ? map->sizeDelta : glm::vec2(100.0f);
  // The scale comes from the width and serves both axes. A map 240 wide showing 120 metres has 2
  // units per metre, so an object 10 m along +x and 20 m along +z from the centre lands at (20,
  // -40). A world size of zero or less puts every marker in the centre.
  float unitsPerMetre = worldSize > 0.0f ? size.x / worldSize : 0.0f;
  glm::vec2 p{(world.x - worldCenter.x) * unitsPerMetre, -(world.z - worldCenter.y) * unitsPerMetre};
  glm::vec2 half = size * 0.5f;
  // Each axis is clamped separately: on that map, 90 m along +x would be 180 and stops at 120.
  return glm::clamp(p, -half, half);
}

void Minimap::place() {
  follow(playerMarker.get(), player.get());
  follow(targetMarker.get(), target.get());
}

void Minimap::follow(RectTransform* marker, GameObject* followed) const {
  if (!marker) return;
  // A destroyed object counts as nothing to follow, so its transform is not read.
  bool visible = followed && !followed->isDestroyed();
  marker->gameObject()->setActive(visible);
  if (visible) marker->anchoredPosition = markerPosition(followed->transform().position());
}

namespace {
const bool registered = describe<Minimap>("Minimap")
                            .field("playerMarker", &Minimap::playerMarker)
                            .field("player", &Minimap::player)
                            .field("targetMarker", &Minimap::targetMarker)
                            .field("target", &Minimap::target)
                            .field("worldCenter", &Minimap::worldCenter)
                            .field("worldSize", &Minimap::worldSize)
                            .op("ClearPlayer", &Minimap::ClearPlayer)
                            .op("SetPlayer", &Minimap::SetPlayer)
                            .op("ClearTarget", &Minimap::ClearTarget)
                            .op("SetTarget", &Minimap::SetTarget)
                            .done();
}

}  // namespace hs
