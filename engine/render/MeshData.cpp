#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>

namespace hs {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;  // round enough for a wheel at driving distance

using Vertex = MeshData::Vertex;

std::uint32_t add(MeshData& m, glm::vec3 p, glm::vec3 n) {
  m.vertices.push_back({p, glm::normalize(n)});
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

void tri(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  m.indices.insert(m.indices.end(), {a, b, c});
}

void quad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  tri(m, a, b, c);
  tri(m, a, c, d);
}

// Builders only need the right vertices and normals; the winding is made
// outward-facing here once, so no shape can get it wrong.
void orientOutward(MeshData& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

MeshData box() {
  MeshData m;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = sign;
      glm::vec3 u(0.0f), v(0.0f);
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      glm::vec3 c = n * 0.5f;
      quad(m, add(m, c - u - v, n), add(m, c + u - v, n), add(m, c + u + v, n), add(m, c - u + v, n));
    }
  return m;
}

MeshData plane() {
  MeshData m;
  glm::vec3 up(0, 1, 0);
  quad(m, add(m, {-0.5f, 0, -0.5f}, up), add(m, {0.5f, 0, -0.5f}, up), add(m, {0.5f, 0, 0.5f}, up),
       add(m, {-0.5f, 0, 0.5f}, up));
  return m;
}

glm::vec3 ring(int i, float radius, float y) {
  float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

// A flat disc at height y facing `dir` (+1 up, -1 down).
void cap(MeshData& m, float y, float dir, float radius) {
  glm::vec3 n(0, dir, 0);
  std::uint32_t centre = add(m, {0, y, 0}, n);
  std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
  for (int i = 0; i <= kSegments; ++i) add(m, ring(i, radius, y), n);
  for (int i = 0; i < kSegments; ++i) tri(m, centre, first + i, first + i + 1);
}

MeshData cylinder() {
  MeshData m;
  std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
  for (int i = 0; i <= kSegments; ++i) {
    glm::vec3 n = ring(i, 1.0f, 0.0f);
    add(m, ring(i, 0.5f, -0.5f), n);
    add(m, ring(i, 0.5f, 0.5f), n);
  }
  for (int i = 0; i < kSegments; ++i) {
    std::uint32_t a = first + 2 * i;
    quad(m, a, a + 2, a + 3, a + 1);
  }
  cap(m, 0.5f, 1.0f, 0.5f);
  cap(m, -0.5f, -1.0f, 0.5f);
  return m;
}

MeshData cone() {
  MeshData m;
  // Slant normal of a cone of radius 0.5 and height 1.
  for (int i = 0; i < kSegments; ++i) {
    glm::vec3 n0 = ring(i, 1.0f, 0.5f), n1 = ring(i + 1, 1.0f, 0.5f);
    glm::vec3 mid = ring(i, 1.0f, 0.0f) + ring(i + 1, 1.0f, 0.0f);
    glm::vec3 apexNormal = glm::normalize(mid) + glm::vec3(0, 0.5f, 0);
    tri(m, add(m, ring(i, 0.5f, -0.5f), n0), add(m, ring(i + 1, 0.5f, -0.5f), n1), add(m, {0, 0.5f, 0}, apexNormal));
  }
  cap(m, -0.5f, -1.0f, 0.5f);
  return m;
}

// A sphere of radius 0.5 whose middle is stretched by `middle` (total height
// 1 + middle before the final squash into the unit box); middle 0 is a sphere.
MeshData roundShape(float middle) {
  MeshData m;
  const int rings = 16;
  float height = 1.0f + middle;
  for (int r = 0; r <= rings; ++r) {
    float phi = kPi * static_cast<float>(r) / rings;  // 0 at the top
    float y = 0.5f * std::cos(phi);
    float shift = r < rings / 2 ? middle * 0.5f : -middle * 0.5f;
    if (middle > 0.0f && r == rings / 2) {
      // The equator appears twice: once at the top of the straight part, once at its bottom.
      for (int i = 0; i <= kSegments; ++i) add(m, ring(i, 0.5f, middle * 0.5f), ring(i, 1.0f, 0.0f));
    }
    for (int i = 0; i <= kSegments; ++i) {
      glm::vec3 n = ring(i, std::sin(phi), std::cos(phi));
      add(m, ring(i, 0.5f * std::sin(phi), y + shift), n);
    }
  }
  int rowCount = static_cast<int>(m.vertices.size()) / (kSegments + 1);
  for (int r = 0; r + 1 < rowCount; ++r)
    for (int i = 0; i < kSegments; ++i) {
      std::uint32_t a = r * (kSegments + 1) + i, b = a + kSegments + 1;
      quad(m, a, a + 1, b + 1, b);
    }
  // Squash into the unit box; normals follow the inverse transpose of the squash.
  for (Vertex& v : m.vertices) {
    v.position.y /= height;
    v.normal = glm::normalize(glm::vec3(v.normal.x, v.normal.y * height, v.normal.z));
  }
  // Pole rows are degenerate; drop triangles without area.
  std::vector<std::uint32_t> kept;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
              c = m.vertices[m.indices[i + 2]].position;
    if (glm::length(glm::cross(b - a, c - a)) > 1e-7f)
      kept.insert(kept.end(), m.indices.begin() + i, m.indices.begin() + i + 3);
  }
  m.indices = std::move(kept);
  return m;
}

}  // namespace

float MeshData::capsuleAspect(glm::vec3 size) {
  float width = std::max(size.x, size.z);
  if (!(width > 0.0f)) return 1.0f;
  float aspect = std::max(size.y / width, 1.0f);
  return std::round(std::min(aspect, 20.0f) * 4.0f) / 4.0f;
}

bool MeshData::knownShape(std::string_view s) {
  return s == "box" || s == "sphere" || s == "cylinder" || s == "capsule" || s == "plane" || s == "cone";
}

MeshData MeshData::primitive(std::string_view shape, glm::vec3 size) {
  MeshData m;
  if (shape == "sphere") m = roundShape(0.0f);
  else if (shape == "capsule") m = roundShape(capsuleAspect(size) - 1.0f);
  else if (shape == "cylinder") m = cylinder();
  else if (shape == "cone") m = cone();
  else if (shape == "plane") m = plane();
  else m = box();
  orientOutward(m);
  return m;
}

}  // namespace hs
