// Welded steel: lattice booms, ladders, railings.
#include <algorithm>
#include <cmath>

#include "engine/render/parts/PartPieces.h"

namespace hs::parts {

namespace {

// A boom section along z: four corner chords, a frame of battens at every
// bay and a zig-zag of diagonals on each face.
void latticeAlongZ(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float chord = PartShapes::param(p, "chord", 0.14f * std::min(size.x, size.y));
  int bays =
      std::clamp(static_cast<int>(PartShapes::param(p, "bays", std::round(size.z / std::max(size.y, 0.1f)))), 1, 64);
  float cx = h.x - 0.5f * chord, cy = h.y - 0.5f * chord, lace = 0.5f * chord;
  glm::vec3 corners[4] = {{-cx, -cy, 0}, {cx, -cy, 0}, {cx, cy, 0}, {-cx, cy, 0}};
  for (glm::vec3 c : corners) b.box(c, {0.5f * chord, 0.5f * chord, h.z});
  float bay = size.z / static_cast<float>(bays);
  for (int i = 0; i <= bays; ++i) {
    float z = std::clamp(-h.z + bay * static_cast<float>(i), -h.z + 0.5f * lace, h.z - 0.5f * lace);
    for (int k = 0; k < 4; ++k)
      b.strut(corners[k] + glm::vec3(0, 0, z), corners[(k + 1) % 4] + glm::vec3(0, 0, z), lace);
    if (i == bays) break;
    float z1 = std::min(z + bay, h.z - 0.5f * lace);
    for (int k = 0; k < 4; ++k) {
      bool flip = (i + k) % 2 == 0;
      glm::vec3 a = corners[k] + glm::vec3(0, 0, flip ? z : z1),
                c = corners[(k + 1) % 4] + glm::vec3(0, 0, flip ? z1 : z);
      b.strut(a, c, lace);
    }
  }
}

}  // namespace

// Along z, or along the axis named by "axis" (0 x, 1 y: a tower's mast).
void lattice(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  int axis = std::clamp(static_cast<int>(PartShapes::param(p, "axis", 2)), 0, 2);
  if (axis == 2) {
    latticeAlongZ(b, size, p);
    return;
  }
  // Built along z with the sizes turned, then its z carried onto the axis.
  int u = (axis + 1) % 3, v = (axis + 2) % 3;
  PartBuilder along;
  latticeAlongZ(along, {size[u], size[v], size[axis]}, p);
  glm::mat3 turn(0.0f);  // columns: where the built x, y and z go
  turn[0][u] = turn[1][v] = turn[2][axis] = 1.0f;
  b.add(along, turn);
}

// Two rails up y with rungs every `rung` metres.
void ladder(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float bar = std::min({0.05f, 0.15f * size.x, size.z});
  for (float s : {-1.0f, 1.0f}) b.box({s * (h.x - 0.5f * bar), 0, 0}, {0.5f * bar, h.y, 0.5f * bar});
  float spacing = std::max(PartShapes::param(p, "rung", 0.3f), 0.05f);
  int rungs = std::max(1, static_cast<int>(size.y / spacing));
  for (int i = 0; i < rungs; ++i) {
    float y = -h.y + spacing * (static_cast<float>(i) + 0.5f);
    b.rod({-h.x + bar, y, 0}, {h.x - bar, y, 0}, 0.35f * bar, 8);
  }
}

// A handrail along x: posts, a top rail, a knee rail and a toe board.
void railing(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float bar = std::min({0.05f, size.z, 0.1f * size.y});
  int posts =
      std::clamp(static_cast<int>(PartShapes::param(p, "posts", std::max(2.0f, std::round(size.x / 1.2f) + 1))), 2, 64);
  for (int i = 0; i < posts; ++i) {
    float x = -h.x + 0.5f * bar + (size.x - bar) * static_cast<float>(i) / static_cast<float>(posts - 1);
    b.box({x, 0, 0}, {0.5f * bar, h.y, 0.5f * bar});
  }
  b.box({0, h.y - 0.5f * bar, 0}, {h.x, 0.5f * bar, 0.5f * bar});
  b.box({0, 0, 0}, {h.x, 0.4f * bar, 0.4f * bar});
  b.box({0, -h.y + 0.06f * size.y, 0}, {h.x, 0.06f * size.y, 0.2f * bar});
}

}  // namespace hs::parts
