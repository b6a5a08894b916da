#include "engine/render/UiOverdraw.h"

#include <imgui.h>

#include <algorithm>

namespace hs {
namespace {

// A rounded corner's arc keeps out of a square 0.3 of its radius deep from
// the corner, and a rounded shape's anti-aliased edge blends over about a
// pixel. Square shapes are drawn without that fringe, pixel for pixel.
constexpr float kCornerShare = 0.3f;
constexpr float kFringe = 1.5f;
// Covers smaller than this share of the screen hide too little to look at.
constexpr float kSmallestCover = 0.01f;

bool inside(glm::vec2 lo, glm::vec2 hi, const Rect& r) {
  return lo.x >= r.x && lo.y >= r.y && hi.x <= r.x + r.width && hi.y <= r.y + r.height;
}

}  // namespace

void UiOverdraw::begin(ImDrawList* list) {
  list_ = list;
  drawn_.clear();
  hidden_ = 0;
}

void UiOverdraw::objectStart() {
  Drawn d;
  d.idx0 = d.idx1 = list_->IdxBuffer.Size;
  d.vtx0 = d.vtx1 = list_->VtxBuffer.Size;
  drawn_.push_back(d);
}

void UiOverdraw::objectEnd() {
  drawn_.back().idx1 = list_->IdxBuffer.Size;
  drawn_.back().vtx1 = list_->VtxBuffer.Size;
}

void UiOverdraw::opaqueShape(const Rect& r, float radius) {
  float inset = radius > 0.0f ? kCornerShare * radius + kFringe : 0.0f;
  Rect c{r.x + inset, r.y + inset, r.width - 2.0f * inset, r.height - 2.0f * inset};
  if (c.width <= 0.0f || c.height <= 0.0f) return;
  Drawn& d = drawn_.back();
  // An object with two shapes keeps the larger as its cover.
  if (!d.hasCover || c.width * c.height > d.cover.width * d.cover.height) d.cover = c;
  d.hasCover = true;
}

bool UiOverdraw::covered(const Drawn& d, const std::vector<Rect>& covers) const {
  if (covers.empty() || d.vtx1 <= d.vtx0 || d.idx1 <= d.idx0) return false;
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int i = d.vtx0; i < d.vtx1; ++i) {
    const ImVec2& p = list_->VtxBuffer[i].pos;
    lo = glm::min(lo, glm::vec2(p.x, p.y));
    hi = glm::max(hi, glm::vec2(p.x, p.y));
  }
  return std::any_of(covers.begin(), covers.end(), [&](const Rect& c) { return inside(lo, hi, c); });
}

void UiOverdraw::collapse(const Drawn& d) {
  // Each triangle becomes a point on its own first vertex: nothing is
  // rasterised, and the draw commands and their vertex offsets stay valid.
  for (int i = d.idx0; i + 2 < d.idx1; i += 3) list_->IdxBuffer[i + 1] = list_->IdxBuffer[i + 2] = list_->IdxBuffer[i];
  ++hidden_;
}

bool UiOverdraw::finish(glm::vec2 screen) {
  std::vector<Rect> covers;  // of the objects drawn after the one looked at
  float smallest = kSmallestCover * screen.x * screen.y;
  for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
    if (covered(*it, covers)) collapse(*it);
    if (it->hasCover && it->cover.width * it->cover.height >= smallest) covers.push_back(it->cover);
  }
  return std::any_of(covers.begin(), covers.end(), [&](const Rect& c) { return inside(glm::vec2(0.0f), screen, c); });
}

}  // namespace hs
