// Panels and blocks: rounded boxes, counterweights, cab frames.
#include <algorithm>
#include <cmath>

#include "engine/render/parts/PartPieces.h"

namespace hs::parts {
namespace {

// Grid positions along one axis of a rounded box's face: the rounded strip
// at each end spaced by equal angles (the face ends at 45 degrees, where
// the neighbouring face takes over), the flat middle in one step.
std::vector<float> faceSteps(float half, float radius, int segments) {
  std::vector<float> steps;
  float flat = half - radius;
  for (int k = segments; k >= 1; --k) steps.push_back(-flat - radius * std::tan(0.785398f * k / segments));
  steps.push_back(-flat);
  if (flat > 1e-6f) steps.push_back(flat);
  for (int k = 1; k <= segments; ++k) steps.push_back(flat + radius * std::tan(0.785398f * k / segments));
  return steps;
}

}  // namespace

void roundedBox(PartBuilder& b, glm::vec3 centre, glm::vec3 half, float radius, int segments) {
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  segments = std::clamp(segments, 1, 8);
  if (radius < 1e-5f) {
    b.box(centre, half);
    return;
  }
  glm::vec3 inner = half - glm::vec3(radius);
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      std::vector<float> us = faceSteps(half[ua], radius, segments), vs = faceSteps(half[va], radius, segments);
      std::uint32_t first = static_cast<std::uint32_t>(b.data().vertices.size());
      for (float v : vs)
        for (float u : us) {
          glm::vec3 f(0.0f);
          f[axis] = sign * half[axis];
          f[ua] = u;
          f[va] = v;
          glm::vec3 in = glm::clamp(f, -inner, inner);
          glm::vec3 n = glm::normalize(f - in);
          b.vertex(centre + in + n * radius, n);
        }
      std::uint32_t row = static_cast<std::uint32_t>(us.size());
      for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
        for (std::uint32_t i = 0; i + 1 < row; ++i) {
          std::uint32_t a = first + j * row + i;
          b.quad(a, a + 1, a + row + 1, a + row);
        }
    }
}

void roundedBox(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  float r = PartShapes::param(p, "radius", 0.25f * std::min({size.x, size.y, size.z}));
  roundedBox(b, glm::vec3(0.0f), size * 0.5f, r, static_cast<int>(PartShapes::param(p, "segments", 2)));
}

// Cast slabs stacked up the height, each with rounded edges, so the joints read as grooves.
void counterweight(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  int slabs = std::clamp(static_cast<int>(PartShapes::param(p, "slabs", 3)), 1, 12);
  float h = size.y / static_cast<float>(slabs);
  float r = PartShapes::param(p, "radius", std::min(0.3f * h, 0.12f));
  for (int i = 0; i < slabs; ++i) {
    glm::vec3 c(0, -size.y * 0.5f + h * (static_cast<float>(i) + 0.5f), 0);
    roundedBox(b, c, glm::vec3(size.x * 0.5f, h * 0.5f, size.z * 0.5f), r, 2);
  }
}

// The cab's shell round its glass: a body up to the sill, a roof, and corner
// and door pillars between; the glass is its own (transparent) part inside.
void cabFrame(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float sill = std::clamp(PartShapes::param(p, "sill", 0.4f), 0.05f, 0.9f) * size.y;
  float pillar = PartShapes::param(p, "pillar", std::min(0.08f, 0.12f * std::min(size.x, size.z)));
  float r = PartShapes::param(p, "radius", std::min(0.06f, 0.3f * pillar + 0.02f));
  float roof = std::min(0.12f, 0.15f * size.y);
  roundedBox(b, {0, -h.y + sill * 0.5f, 0}, {h.x, sill * 0.5f, h.z}, r, 2);
  roundedBox(b, {0, h.y - roof * 0.5f, 0}, {h.x, roof * 0.5f, h.z}, r, 2);
  float y0 = -h.y + sill, y1 = h.y - roof;
  float px = h.x - pillar * 0.5f, pz = h.z - pillar * 0.5f;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) b.strut({sx * px, y0, sz * pz}, {sx * px, y1, sz * pz}, pillar);
  // The door pillar a little behind the middle of each side.
  for (float sx : {-1.0f, 1.0f}) b.strut({sx * px, y0, -0.15f * h.z}, {sx * px, y1, -0.15f * h.z}, pillar * 0.8f);
}

}  // namespace hs::parts
