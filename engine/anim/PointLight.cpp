/*
 * Keeps the enabled point lights in a shared list of unowned pointers, filled by onEnable and
 * emptied by onDisable, and works out how strongly one light reaches a point.
 */
#include "engine/anim/PointLight.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"

namespace hs {

namespace {
std::vector<PointLight*>& lights() {
  static std::vector<PointLight*> list;
  return list;
}
}  // namespace

const std::vector<PointLight*>& PointLight::active() { return lights(); }

glm::vec3 PointLight::position() const { return gameObject()->transform().position(); }

float PointLight::reachAt(glm::vec3 point) const {
  if (range <= 0.0f) return 0.0f;
  float d = std::min(glm::length(point - position()) / range, 1.0f);
  // Halfway to the range d is 0.5 and fall 0.75, so 0.5625 of the intensity is left. The clamp on
  // d keeps the result at 0 beyond the range.
  float fall = 1.0f - d * d;
  return intensity * fall * fall;
}

void PointLight::onEnable() { lights().push_back(this); }

void PointLight::onDisable() {
  auto& l = lights();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

namespace {
const bool registered = describe<PointLight>("PointLight")
                            .field("color", &PointLight::color)
                            .field("intensity", &PointLight::intensity)
                            .field("range", &PointLight::range)
                            .done();
}

}  // namespace hs
