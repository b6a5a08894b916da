#pragma once
#include <algorithm>
#include <glm/glm.hpp>

#include "engine/render/MeshData.h"

// Measures on a built mesh, scaled back to metres by its size.
namespace hs::test {

struct Bounds {
  glm::vec3 lo{1e9f}, hi{-1e9f};
};

inline Bounds bounds(const MeshData& m) {
  Bounds b;
  for (const auto& v : m.vertices) {
    b.lo = glm::min(b.lo, v.position);
    b.hi = glm::max(b.hi, v.position);
  }
  return b;
}

// Signed volume (divergence theorem) of the mesh scaled back to metres:
// positive only when the pieces' triangles face outward.
inline float volume(const MeshData& m, glm::vec3 size) {
  double v = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::vec3 a = m.vertices[m.indices[i]].position * size, b = m.vertices[m.indices[i + 1]].position * size,
              c = m.vertices[m.indices[i + 2]].position * size;
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// The nearest hit of a ray from `from` along `dir` on the mesh scaled to
// metres (Moller-Trumbore), or a negative distance for none.
inline float rayHit(const MeshData& m, glm::vec3 size, glm::vec3 from, glm::vec3 dir) {
  float best = -1.0f;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::vec3 a = m.vertices[m.indices[i]].position * size, b = m.vertices[m.indices[i + 1]].position * size,
              c = m.vertices[m.indices[i + 2]].position * size;
    glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
    float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-12f) continue;
    glm::vec3 t = from - a;
    float u = glm::dot(t, p) / det;
    if (u < 0.0f || u > 1.0f) continue;
    glm::vec3 q = glm::cross(t, e1);
    float v = glm::dot(dir, q) / det;
    if (v < 0.0f || u + v > 1.0f) continue;
    float d = glm::dot(e2, q) / det;
    if (d > 0.0f && (best < 0.0f || d < best)) best = d;
  }
  return best;
}

}  // namespace hs::test
