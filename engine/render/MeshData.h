#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace hs {

// Triangles of one primitive on the CPU. Every shape fills the box
// [-0.5, 0.5]^3 (the plane lies at y = 0), so a MeshRenderer's size is the
// scale of its mesh. Triangles wind counter-clockwise seen from outside.
struct MeshData {
  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
  };
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  // box, sphere, cylinder, capsule, plane, cone; an unknown name gives a box.
  // A capsule keeps round ends when scaled to `size`, so its mesh depends on
  // the ratio of its height to its width.
  static MeshData primitive(std::string_view shape, glm::vec3 size = glm::vec3(1.0f));
  static bool knownShape(std::string_view shape);
  // The capsule ratio bucket a size falls in (meshes are cached per bucket).
  static float capsuleAspect(glm::vec3 size);
};

}  // namespace hs
