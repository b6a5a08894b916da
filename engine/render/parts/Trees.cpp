// Trees: a trunk with a root flare, a broadleaf crown of lumps, a conifer's tiers.
#include <algorithm>
#include <cmath>

#include "engine/render/parts/PartPieces.h"

namespace hs::parts {
namespace {

// A unit sphere round the origin, as a lathe of a half circle.
PartBuilder sphere(int rings, int segments) {
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= rings; ++i) {
    float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({std::sin(a), -std::cos(a)});
  }
  PartBuilder b;
  b.lathe(profile, segments);
  return b;
}

}  // namespace

// Up y: wide at the root, tapering to the crown; a cap closes the top.
void trunk(PartBuilder& b, glm::vec3 size, const PartParams&) {
  glm::vec3 h = size * 0.5f;
  float r = std::min(h.x, h.z);
  b.lathe({{0.0f, -h.y}, {r, -h.y}, {0.62f * r, -h.y + 0.12f * size.y}, {0.5f * r, h.y}, {0.0f, h.y}}, 9);
}

// A broadleaf crown: a big lump in the middle and `lumps` round it at
// heights and sizes that `seed` varies, so neighbouring trees differ.
void crown(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  int lumps = std::clamp(static_cast<int>(PartShapes::param(p, "lumps", 6)), 0, 12);
  float seed = PartShapes::param(p, "seed", 0);
  PartBuilder ball = sphere(6, 10);
  b.add(ball, glm::mat3(glm::vec3(0.62f * h.x, 0, 0), glm::vec3(0, 0.92f * h.y, 0), glm::vec3(0, 0, 0.62f * h.z)));
  for (int i = 0; i < lumps; ++i) {
    float a = 6.2831853f * (static_cast<float>(i) + 0.37f * seed) / static_cast<float>(std::max(lumps, 1));
    float k = 0.5f + 0.5f * std::sin(2.3f * static_cast<float>(i) + seed);  // 0..1, this lump's own share
    float radius = 0.36f + 0.1f * k, out = 1.0f - radius, up = (k - 0.5f) * 0.5f;
    glm::vec3 centre(out * std::cos(a) * h.x, up * h.y, out * std::sin(a) * h.z);
    b.add(ball, glm::mat3(glm::vec3(radius * h.x, 0, 0), glm::vec3(0, radius * h.y, 0), glm::vec3(0, 0, radius * h.z)),
          centre);
  }
}

// A conifer: `tiers` cones up y, each narrower than the one below and
// overlapping it, the top one ending in the point.
void conifer(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  int tiers = std::clamp(static_cast<int>(PartShapes::param(p, "tiers", 4)), 1, 8);
  float r = std::min(h.x, h.z), step = size.y / (static_cast<float>(tiers) + 1.0f);
  for (int i = 0; i < tiers; ++i) {
    float y0 = -h.y + step * static_cast<float>(i), share = 1.0f - 0.18f * static_cast<float>(i);
    float y1 = i + 1 == tiers ? h.y : y0 + 2.0f * step;
    b.lathe({{0.0f, y0}, {r * share, y0}, {0.0f, y1}}, 12);
  }
}

}  // namespace hs::parts
