#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/MeshData.h"

namespace hs {

// Collects the triangles of a built part in metres. Pieces only need the
// right positions and normals: finish() turns every triangle to face along
// its normals and fits the whole into the unit box, like every primitive.
class PartBuilder {
public:
  std::uint32_t vertex(glm::vec3 p, glm::vec3 n);
  void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  // A flat quad with its own normal (corners in order round its edge).
  void face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);

  // A box of half sizes `half` turned by `axes` (columns: its x, y, z) about `centre`.
  void box(glm::vec3 centre, glm::vec3 half, glm::mat3 axes = glm::mat3(1.0f));
  // A square bar of `thickness` from a to b.
  void strut(glm::vec3 a, glm::vec3 b, float thickness);
  // A closed round bar from a to b (a short cylinder when `sides` is large).
  void rod(glm::vec3 a, glm::vec3 b, float radius, int sides = 12);
  // A convex outline in the y-z plane (counter-clockwise seen from +x),
  // extruded from x0 to x1 with flat sides.
  void prism(const std::vector<glm::vec2>& outline, float x0, float x1);
  // A profile of (radius, height) points turned round the y axis; the
  // profile's own normals are taken from its segments.
  void lathe(const std::vector<glm::vec2>& profile, int segments, float angle0 = 0.0f, float angle1 = 6.2831853f);

  // Another builder's pieces turned by `axes` and moved by `offset` (pieces
  // built round the origin or along another axis).
  void add(const PartBuilder& other, glm::mat3 axes = glm::mat3(1.0f), glm::vec3 offset = glm::vec3(0.0f));

  // The part fitted into [-0.5, 0.5]^3 for a mesh scaled by `size`.
  MeshData finish(glm::vec3 size);
  MeshData& data() { return m_; }
  const MeshData& data() const { return m_; }

private:
  MeshData m_;
};

glm::mat3 axesAlong(glm::vec3 direction);

}  // namespace hs
