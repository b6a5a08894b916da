#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hs {

// A lamp that lights what is near it: a point light shines all round its
// object, a spot light along the object's forward axis in a cone. Light
// fades to nothing at `range`; the renderer lights each mesh with the few
// strongest lamps that reach it. Lamps cast no shadows.
class Light : public Component {
public:
  std::string kind = "point";                // "point" or "spot"
  glm::vec4 color{1.0f, 0.9f, 0.75f, 1.0f};  // as it looks; alpha unused
  float intensity = 1.0f;                    // 1: about the sun's light at one metre
  float range = 10.0f;                       // metres
  float spotAngle = 60.0f;                   // full cone angle of a spot light, degrees
  bool onAtDusk = false;                     // lit only where the sun is low or gone (a street lamp)

  bool isSpot() const { return kind == "spot"; }

  // The lamps of active objects, in the order they were switched on: the
  // renderer reads them every frame without searching the scene.
  static const std::vector<Light*>& active();

  void onEnable() override;
  void onDisable() override;
};

}  // namespace hs
