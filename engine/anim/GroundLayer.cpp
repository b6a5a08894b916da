/*
 * Tells which ground texture lies at a world point. Layers enter a shared list when enabled and
 * leave it when disabled; textureAt walks that list, asks covers about each and keeps the highest
 * match.
 */
#include "engine/anim/GroundLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/MeshRenderer.h"
#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace hs {
namespace {

std::vector<GroundLayer*>& layers() {
  static std::vector<GroundLayer*> list;
  return list;
}

const bool registered = describe<GroundLayer>("GroundLayer").done();

}  // namespace

void GroundLayer::onEnable() { layers().push_back(this); }

void GroundLayer::onDisable() { std::erase(layers(), this); }

const MeshRenderer* GroundLayer::mesh() const { return gameObject()->getComponent<MeshRenderer>(); }

bool GroundLayer::covers(glm::vec3 point) const {
  const MeshRenderer* m = mesh();
  if (!m) return false;
  // The sideways test runs in the layer's own space, where rotation and scale are undone, so the
  // mesh's unscaled half size is the right limit.
  glm::vec3 local = transform().inverseTransformPoint(point), half = 0.5f * glm::abs(m->size);
  glm::vec3 scale = glm::abs(transform().lossyScale());
  // Height goes back to world units because kReach is in metres: a local 0.2 at scale 2 is 0.4 m.
  float above = std::abs(local.y) * std::max(scale.y, 1e-6f);
  return std::abs(local.x) <= half.x && std::abs(local.z) <= half.z && above <= half.y * scale.y + kReach;
}

std::string GroundLayer::textureAt(glm::vec3 point) {
  const GroundLayer* top = nullptr;
  float topY = 0.0f;
  for (const GroundLayer* layer : layers()) {
    if (!layer->covers(point)) continue;
    float y = layer->transform().position().y;
    // The strict comparison lets the layer enabled earlier win when heights are equal.
    if (!top || y > topY) top = layer, topY = y;
  }
  return top ? top->mesh()->material.texture : std::string();
}

}  // namespace hs
