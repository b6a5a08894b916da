// The ground beyond a level's working area: a relief's height field.
#include <algorithm>

#include "engine/render/parts/PartPieces.h"
#include "engine/terrain/Relief.h"

namespace hs::parts {

// The relief's grid in its box (the flat area at the bottom, -size.y / 2),
// normals from the neighbouring heights; cells wholly on the flat area are
// left open, the level's own ground shows there.
void relief(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  Relief r = Relief::from(size, p);
  const int n = r.cells + 1;
  const std::vector<float> heights = r.gridHeights();
  auto height = [&](int i, int j) {
    return heights[static_cast<size_t>(std::clamp(j, 0, n - 1)) * n + static_cast<size_t>(std::clamp(i, 0, n - 1))];
  };
  // Central differences inside, one-sided at the edges.
  auto slope = [&](int i, int j, int di, int dj) {
    int lo = (di ? i : j) > 0 ? 1 : 0, hi = (di ? i : j) < n - 1 ? 1 : 0;
    float rise = height(i + di * hi, j + dj * hi) - height(i - di * lo, j - dj * lo);
    return rise / (static_cast<float>(lo + hi) * r.cellSize(di ? 0 : 2));
  };
  const float half = 0.5f * size.y;
  std::vector<std::uint32_t> ids(static_cast<size_t>(n) * n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      glm::vec2 q = r.gridPoint(i, j);
      ids[static_cast<size_t>(j) * n + i] =
          b.vertex({q.x, height(i, j) - half, q.y}, {-slope(i, j, 1, 0), 1.0f, -slope(i, j, 0, 1)});
    }
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      glm::vec2 a = r.gridPoint(i, j), c = r.gridPoint(i + 1, j + 1);
      bool open = r.outside(a.x, a.y) == 0.0f && r.outside(c.x, c.y) == 0.0f && r.outside(a.x, c.y) == 0.0f &&
                  r.outside(c.x, a.y) == 0.0f;
      if (open) continue;
      std::uint32_t k = ids[static_cast<size_t>(j) * n + i];
      b.quad(k, k + static_cast<std::uint32_t>(n), k + static_cast<std::uint32_t>(n) + 1, k + 1);
    }
}

}  // namespace hs::parts
