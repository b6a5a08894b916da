/*
 * Gathers the vertices and triangles of simple solids in one mesh and hands it over scaled down by
 * the part's size. The shapes go through vertex() and tri(), often by way of quad(), and flat
 * sides get vertices of their own so that their edges stay sharp. Shapes may wind triangles either
 * way, because finish() turns them to match their normals. finish() comes last, as it empties the
 * builder.
 */
#include "engine/render/parts/PartBuilder.h"

#include <algorithm>
#include <cmath>

namespace hs {

glm::mat3 axesAlong(glm::vec3 direction) {
  glm::vec3 z = glm::normalize(direction);
  // A helper nearly parallel to z would make the cross product vanish, so steep directions use x
  // instead of y. The direction itself must not be zero; strut() and rod() check the length first.
  glm::vec3 helper = std::abs(z.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  glm::vec3 x = glm::normalize(glm::cross(helper, z));
  return glm::mat3(x, glm::cross(z, x), z);
}

std::uint32_t PartBuilder::vertex(glm::vec3 p, glm::vec3 n) {
  float len = glm::length(n);
  // A normal too short to normalise becomes straight up, which avoids dividing by zero.
  m_.vertices.push_back({p, len > 1e-8f ? n / len : glm::vec3(0, 1, 0)});
  return static_cast<std::uint32_t>(m_.vertices.size() - 1);
}

void PartBuilder::tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  m_.indices.insert(m_.indices.end(), {a, b, c});
}

void PartBuilder::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  tri(a, b, c);
  tri(a, c, d);
}

void PartBuilder::face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  glm::vec3 n = glm::cross(b - a, c - a);
  // If a, b and c lie in a line, the quad's other triangle supplies the normal.
  if (glm::length(n) < 1e-10f) n = glm::cross(c - a, d - a);
  quad(vertex(a, n), vertex(b, n), vertex(c, n), vertex(d, n));
}

void PartBuilder::box(glm::vec3 centre, glm::vec3 half, glm::mat3 axes) {
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n = axes[axis] * sign;
      // Taking the next two axes in cyclic order gives u × v along the positive axis. On the
      // negative side the winding is therefore reversed, which finish() puts right.
      glm::vec3 u = axes[(axis + 1) % 3] * half[(axis + 1) % 3];
      glm::vec3 v = axes[(axis + 2) % 3] * half[(axis + 2) % 3];
      glm::vec3 c = centre + n * half[axis];
      quad(vertex(c - u - v, n), vertex(c + u - v, n), vertex(c + u + v, n), vertex(c - u + v, n));
    }
}

void PartBuilder::strut(glm::vec3 a, glm::vec3 b, float thickness) {
  glm::vec3 d = b - a;
  float length = glm::length(d);
  if (length < 1e-6f) return;
  box((a + b) * 0.5f, glm::vec3(thickness * 0.5f, thickness * 0.5f, length * 0.5f), axesAlong(d));
}

void PartBuilder::rod(glm::vec3 a, glm::vec3 b, float radius, int sides) {
  glm::vec3 d = b - a;
  if (glm::length(d) < 1e-6f) return;
  glm::mat3 ax = axesAlong(d);
  // The caps need their own centre and rim vertices, since their normals point along the bar while
  // those of the round side point outwards.
  std::uint32_t ca = vertex(a, -ax[2]), cb = vertex(b, ax[2]);
  for (int i = 0; i < sides; ++i) {
    float a0 = 6.2831853f * static_cast<float>(i) / sides, a1 = 6.2831853f * static_cast<float>(i + 1) / sides;
    glm::vec3 r0 = ax[0] * std::cos(a0) + ax[1] * std::sin(a0), r1 = ax[0] * std::cos(a1) + ax[1] * std::sin(a1);
    quad(vertex(a + r0 * radius, r0), vertex(a + r1 * radius, r1), vertex(b + r1 * radius, r1),
         vertex(b + r0 * radius, r0));
    tri(ca, vertex(a + r1 * radius, -ax[2]), vertex(a + r0 * radius, -ax[2]));
    tri(cb, vertex(b + r0 * radius, ax[2]), vertex(b + r1 * radius, ax[2]));
  }
}

void PartBuilder::prism(const std::vector<glm::vec2>& outline, float x0, float x1) {
  size_t n = outline.size();
  if (n < 3) return;
  glm::vec2 mid(0.0f);
  // The corners' average lies inside a convex outline, so it can serve both as the centre of the
  // end fans and as the reference for which way is out.
  for (glm::vec2 p : outline) mid += p / static_cast<float>(n);
  for (float x : {x0, x1}) {
    glm::vec3 normal(x == x0 ? -1.0f : 1.0f, 0, 0);
    std::uint32_t centre = vertex({x, mid.x, mid.y}, normal);
    for (size_t i = 0; i < n; ++i) {
      glm::vec2 p = outline[i], q = outline[(i + 1) % n];
      tri(centre, vertex({x, p.x, p.y}, normal), vertex({x, q.x, q.y}, normal));
    }
  }
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 p = outline[i], q = outline[(i + 1) % n];
    glm::vec2 edgeMid = (p + q) * 0.5f, t = q - p;
    glm::vec2 out(t.y, -t.x);
    // For the edge (0,0) to (2,0) with `mid` at (1,1), `out` is (0,-2) and the dot product is 2,
    // so it stays; traced the other way, it would be flipped.
    if (glm::dot(out, edgeMid - mid) < 0.0f) out = -out;
    glm::vec3 nn(0, out.x, out.y);
    quad(vertex({x0, p.x, p.y}, nn), vertex({x1, p.x, p.y}, nn), vertex({x1, q.x, q.y}, nn),
         vertex({x0, q.x, q.y}, nn));
  }
}

void PartBuilder::lathe(const std::vector<glm::vec2>& profile, int segments, float angle0, float angle1) {
  // Normals are shared round the axis but not between profile segments, so the surface shades
  // smoothly round and creases at each profile point. A segment from (1,0) up to (1,2) gives n2 =
  // (2,0), pointing away from the axis; traced downwards it would point inwards.
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    glm::vec2 p = profile[k], q = profile[k + 1], t = q - p;
    glm::vec2 n2(t.y, -t.x);  // outward for a profile traced up the outside
    for (int i = 0; i < segments; ++i) {
      float a0 = angle0 + (angle1 - angle0) * static_cast<float>(i) / segments;
      float a1 = angle0 + (angle1 - angle0) * static_cast<float>(i + 1) / segments;
      glm::vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
      auto at = [](glm::vec3 d, glm::vec2 rp) { return d * rp.x + glm::vec3(0, rp.y, 0); };
      auto nrm = [&](glm::vec3 d) { return d * n2.x + glm::vec3(0, n2.y, 0); };
      quad(vertex(at(d0, p), nrm(d0)), vertex(at(d1, p), nrm(d1)), vertex(at(d1, q), nrm(d1)),
           vertex(at(d0, q), nrm(d0)));
    }
  }
}

void PartBuilder::add(const PartBuilder& other, glm::mat3 axes, glm::vec3 offset) {
  // Taken before the append, so the other mesh's indices can be shifted past the vertices already
  // here.
  auto base = static_cast<std::uint32_t>(m_.vertices.size());
  glm::mat3 normals = glm::transpose(glm::inverse(axes));  // a squash tilts normals the other way
  for (const MeshData::Vertex& v : other.m_.vertices)
    m_.vertices.push_back({axes * v.position + offset, glm::normalize(normals * v.normal)});
  for (std::uint32_t i : other.m_.indices) m_.indices.push_back(base + i);
}

MeshData PartBuilder::finish(glm::vec3 size) {
  // A flat part may have a zero size along an axis; the floor keeps the division below finite.
  glm::vec3 s = glm::max(glm::abs(size), glm::vec3(1e-4f));
  MeshData out = std::move(m_);
  m_ = MeshData{};
  for (MeshData::Vertex& v : out.vertices) {
    v.position /= s;
    // Normals follow the inverse transpose of the squash.
    glm::vec3 n = v.normal * s;
    float len = glm::length(n);
    v.normal = len > 1e-10f ? n / len : glm::vec3(0, 1, 0);
  }
  // Drop slivers; then make every triangle face along its vertices' normals.
  std::vector<std::uint32_t> kept;
  kept.reserve(out.indices.size());
  for (size_t i = 0; i + 2 < out.indices.size(); i += 3) {
    const auto &a = out.vertices[out.indices[i]], &b = out.vertices[out.indices[i + 1]],
               &c = out.vertices[out.indices[i + 2]];
    glm::vec3 f = glm::cross(b.position - a.position, c.position - a.position);
    // The cross product's length is twice the triangle's area, measured after scaling to the unit
    // box. Vertices of dropped triangles stay in the mesh, so the remaining indices need no
    // renumbering.
    if (glm::length(f) < 1e-9f) continue;
    bool flip = glm::dot(f, a.normal + b.normal + c.normal) < 0.0f;
    // Swapping the last two indices reverses the winding and leaves the normals alone.
    kept.insert(kept.end(), {out.indices[i], out.indices[i + (flip ? 2 : 1)], out.indices[i + (flip ? 1 : 2)]});
  }
  out.indices = std::move(kept);
  return out;
}

}  // namespace hs
