#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace hs {

// A lamp's light: colour, strength and reach at its object's position.
// Lamps are modelled with glowing meshes; a renderer that shades point
// lights reads the lit ones from `active()`.
class PointLight : public Component {
public:
  glm::vec3 color{1.0f, 0.9f, 0.75f};
  float intensity = 1.0f;
  float range = 8.0f;  // metres: no light beyond

  // The enabled lights of active objects, in the order they were switched on.
  static const std::vector<PointLight*>& active();
  glm::vec3 position() const;
  // This light's share at a point: 1 at the lamp, falling smoothly to 0 at `range`.
  float reachAt(glm::vec3 point) const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace hs
