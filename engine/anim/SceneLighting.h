#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace hs {

// The daylight of a place: how strong and what colour the sun is, the sky
// as it looks (its light fills the shadows and shows in shiny surfaces), the
// haze, and how far the eye opens to a dark place. Underground, a place has
// no sun and a dark sky, and its lamps light it. The last one switched on
// holds; without one the renderer's afternoon holds.
class SceneLighting : public Component {
public:
  float sun = 1.0f;                              // share of a clear afternoon sun; 0: none
  glm::vec4 sunColor{0.95f, 0.9f, 0.82f, 1.0f};  // as a white card in it looks
  glm::vec3 sunDirection{0.0f};                  // the way it shines; zero: the "Sun" object's
  glm::vec4 sky{0.0f};                           // as it looks; alpha 0: the camera's background
  glm::vec4 haze{0.0f};                          // the far haze as it looks; alpha 0: pale sky
  float ambient = 1.0f;                          // share of the sky's light that reaches shadows
  float exposure = 1.0f;                         // the eye opening to a dark place

  // The setting in force: the last one switched on, or null.
  static const SceneLighting* current();

  void onEnable() override;
  void onDisable() override;
};

}  // namespace hs
