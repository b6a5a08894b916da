#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hs {

class MeshRenderer;

// A flat area of another ground (gravel, mud, concrete, a dirt track) laid
// over the ground proper: its object's mesh is the look, and it has no
// collider of its own, so nothing drives over an edge. What asks for the
// ground at a point (wheel dust) is told the layer's texture there.
class GroundLayer : public Component {
public:
  // How far above or below a layer a point still counts as on it, in metres.
  static constexpr float kReach = 0.6f;

  void onEnable() override;
  void onDisable() override;
  // The texture of the highest enabled layer under or round `point`; "" when none covers it.
  static std::string textureAt(glm::vec3 point);
  // Whether `point` lies on this layer: inside its mesh's rectangle, within kReach of it.
  bool covers(glm::vec3 point) const;

private:
  const MeshRenderer* mesh() const;
};

}  // namespace hs
