/*
 * Lays two meshes along the line between a pair of anchors, the cylinder from one end and the rod
 * back from the other. follow recomputes everything from the anchors' current positions, so no
 * pose carries over between frames.
 */
#include "engine/anim/HydraulicRam.h"

#include <algorithm>

#include "engine/anim/MeshRenderer.h"
#include "engine/core/Describe.h"

namespace hs {
namespace {

// Builds a rotation whose y axis is dir, which must have unit length. The helper switches from x
// to z when dir lies near x, since the cross product of near-parallel vectors has no usable
// direction.
glm::quat yAlong(glm::vec3 dir) {
  glm::vec3 helper = std::abs(dir.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
  glm::vec3 z = glm::normalize(glm::cross(helper, dir));
  glm::vec3 x = glm::cross(dir, z);
  return glm::quat_cast(glm::mat3(x, dir, z));
}

void place(GameObject& part, glm::vec3 from, glm::vec3 dir, float length) {
  // The part is centred at half its length, so it reaches from `from` to the far end.
  part.transform().setPosition(from + dir * (0.5f * length));
  part.transform().setRotation(yAlong(dir));
  if (auto* mesh = part.getComponent<MeshRenderer>()) mesh->size.y = length;
}

}  // namespace

void HydraulicRam::follow() {
  if (!base || !end) return;
  glm::vec3 a = base->transform().position(), b = end->transform().position();
  float distance = glm::length(b - a);
  // Anchors that coincide give no direction, so the parts keep their last pose.
  if (distance < 1e-5f) return;
  glm::vec3 dir = (b - a) / distance;
  float cyl = std::min(cylinderLength, distance);
  // With both lengths 1 and overlap 0.1, a distance of 1.5 keeps the rod at 1, 2.5 stretches it to
  // 1.6, and 0.8 caps it at 0.8 so it does not stick out behind the base.
  float rodLen = std::min(std::max(rodLength, distance - cyl + overlap), distance);
  if (cylinder) place(*cylinder, a, dir, cyl);
  if (rod) place(*rod, b - dir * rodLen, dir, rodLen);
}

namespace {
const bool registered = describe<HydraulicRam>("HydraulicRam")
                            .field("base", &HydraulicRam::base)
                            .field("end", &HydraulicRam::end)
                            .field("cylinder", &HydraulicRam::cylinder)
                            .field("rod", &HydraulicRam::rod)
                            .field("cylinderLength", &HydraulicRam::cylinderLength)
                            .field("rodLength", &HydraulicRam::rodLength)
                            .field("overlap", &HydraulicRam::overlap)
                            .done();
}

}  // namespace hs
