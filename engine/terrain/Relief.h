#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

namespace hs {

// Ground that lies flat over a level's working area and rises beyond it into
// rolling hills, from a few numbers a level gives (the same numbers build its
// mesh and its collider, so what is seen is what is driven on):
//   flatX, flatZ  half extents of the flat area round the middle (height 0)
//   margin        metres from the flat area's edge to the hills' full height
//   seed          varies the hills; cells  grid cells along each side
// `size` is the whole extent: x and z, and in y the hills' greatest height;
// beyond the margin they stand between 0.55 and 1 of it.
struct Relief {
  glm::vec3 size{400.0f, 20.0f, 400.0f};
  glm::vec2 flat{100.0f, 100.0f};
  float margin = 40.0f;
  float seed = 0.0f;
  int cells = 64;

  static Relief from(glm::vec3 size, const std::map<std::string, float>& params);
  // The height over the flat area at (x, z) from the middle, 0 .. size.y.
  float heightAt(float x, float z) const;
  // How far (x, z) lies outside the flat area, in metres.
  float outside(float x, float z) const;
  float cellSize(int axis) const { return size[axis == 0 ? 0 : 2] / static_cast<float>(cells); }
  // The grid both the mesh and the collider are made of: (cells + 1) points a
  // side, point (i, j) at gridPoint(i, j) (x, z from the middle), its height
  // at gridHeights()[j * (cells + 1) + i].
  glm::vec2 gridPoint(int i, int j) const;
  std::vector<float> gridHeights() const;
};

}  // namespace hs
