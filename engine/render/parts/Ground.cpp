// The ground beyond a level's working area: a relief's height field.
#include "engine/render/parts/PartPieces.h"
#include "engine/terrain/Relief.h"

namespace hs::parts {

// The relief's grid in its box (the flat area at the bottom, -size.y / 2),
// normals from the neighbouring heights; cells wholly on the flat area are
// left open, the level's own ground shows there.
void relief(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  Relief r = Relief::from(size, p);
  int n = r.cells + 1;
  float dx = r.cellSize(0), dz = r.cellSize(2), half = 0.5f * size.y;
  auto pos = [&](int i, int j) { return glm::vec2(-0.5f * size.x + dx * i, -0.5f * size.z + dz * j); };
  std::vector<std::uint32_t> ids(static_cast<size_t>(n) * n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      glm::vec2 q = pos(i, j);
      float hx = r.heightAt(q.x + dx, q.y) - r.heightAt(q.x - dx, q.y),
            hz = r.heightAt(q.x, q.y + dz) - r.heightAt(q.x, q.y - dz);
      ids[static_cast<size_t>(j) * n + i] =
          b.vertex({q.x, r.heightAt(q.x, q.y) - half, q.y}, {-hx / (2 * dx), 1.0f, -hz / (2 * dz)});
    }
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      glm::vec2 a = pos(i, j), c = pos(i + 1, j + 1);
      bool open = r.outside(a.x, a.y) == 0.0f && r.outside(c.x, c.y) == 0.0f && r.outside(a.x, c.y) == 0.0f &&
                  r.outside(c.x, a.y) == 0.0f;
      if (open) continue;
      std::uint32_t k = ids[static_cast<size_t>(j) * n + i];
      b.quad(k, k + static_cast<std::uint32_t>(n), k + static_cast<std::uint32_t>(n) + 1, k + 1);
    }
}

}  // namespace hs::parts
