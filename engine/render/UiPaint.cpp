/*
 * Draws named shapes, partial fills, a steering wheel and drop shadows into an ImGui draw list.
 * sprite() picks the primitive by name, and filledSprite() either clips a full sprite to a bar or
 * builds a triangle fan for a dial. Corner radii come from one helper, so a shape, its shadow and
 * the radius reported by solidRadius() agree. Apart from the list's flags and clip stack, which
 * are put back after use, nothing is kept between calls.
 */
#include "engine/render/UiPaint.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace hs::UiPaint {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRoundSteps = 64;

ImVec2 im(glm::vec2 p) { return {p.x, p.y}; }

// Half the shorter side caps the radius, so opposite corners never overlap. At unit 1 a "rounded"
// rectangle 100 by 20 gets min(14, 10) = 10, and one 100 by 60 gets 14. Names other than the two
// tested here have square corners.
float cornerRadius(const std::string& name, const Rect& r, float unit) {
  float half = 0.5f * std::min(r.width, r.height);
  if (name == "pill") return half;
  if (name == "rounded") return std::min(14.0f * unit, half);
  return 0.0f;
}

bool round(const std::string& name) { return name == "circle" || name == "ring"; }

// Leaves the points in the list's current path, so the caller must fill or stroke it straight
// away. A stroke is centred on its path; an inset of half the thickness keeps it inside `r`. The
// start point is not repeated at the end, as the fill or the closed flag joins it.
void ellipsePath(ImDrawList* list, const Rect& r, float inset) {
  glm::vec2 c = r.center(), radius = 0.5f * r.size() - glm::vec2(inset);
  for (int i = 0; i < kRoundSteps; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / kRoundSteps;
    list->PathLineTo(im(c + radius * glm::vec2(std::sin(a), -std::cos(a))));
  }
}

// A direction at `angle` (0 up, clockwise on screen) out to the shape's edge.
glm::vec2 edgePoint(const Rect& r, float angle, bool ellipse) {
  glm::vec2 c = r.center(), half = 0.5f * r.size();
  glm::vec2 d(std::sin(angle), -std::cos(angle));
  if (ellipse) return c + half * d;
  // The ray leaves the rectangle at the nearer of its vertical and horizontal sides. For 100 by 40
  // at angle 0, d is (0, -1): tx becomes 1e30 and ty is 20, which gives the middle of the top
  // edge. The 1e-6 test avoids dividing by zero.
  float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
  float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
  return c + d * std::min(tx, ty);
}

void radial(ImDrawList* list, const Rect& r, unsigned int col, float amount, bool ellipse) {
  float end = 2.0f * kPi * std::clamp(amount, 0.0f, 1.0f);
  if (end <= 0.0f) return;
  std::vector<float> angles;
  for (int i = 0; i <= kRoundSteps; ++i) angles.push_back(2.0f * kPi * static_cast<float>(i) / kRoundSteps);
  if (!ellipse) {
    // The rectangle's corners must be exact points of the fan.
    float a = std::atan2(r.width, r.height);
    // Clockwise from the top, these are the top right, bottom right, bottom left and top left
    // corners. For 100 by 40, a is about 68 degrees. Without them a triangle spanning a corner
    // would cut it off.
    angles.insert(angles.end(), {a, kPi - a, kPi + a, 2.0f * kPi - a});
  }
  // The exact end angle joins the fixed steps, so the fan moves smoothly with `amount`. At 0.3 the
  // end is 108 degrees: the steps up to 106.875 stay, then 108 closes the fan, and later angles
  // are dropped.
  angles.push_back(end);
  std::sort(angles.begin(), angles.end());
  angles.erase(std::remove_if(angles.begin(), angles.end(), [&](float a) { return a > end; }), angles.end());
  // Anti-aliased fringes of neighbouring fan triangles would draw seams.
  ImDrawListFlags saved = list->Flags;
  list->Flags &= ~ImDrawListFlags_AntiAliasedFill;
  ImVec2 c = im(r.center());
  for (size_t i = 0; i + 1 < angles.size(); ++i)
    if (angles[i + 1] > angles[i])
      list->AddTriangleFilled(c, im(edgePoint(r, angles[i], ellipse)), im(edgePoint(r, angles[i + 1], ellipse)), col);
  list->Flags = saved;
}

void hand(ImDrawList* list, const Rect& r, unsigned int col) {
  // A fingertip with a tap ring, on a palm: readable at any size.
  float w = r.width, h = r.height;
  glm::vec2 tip(r.x + w * 0.42f, r.y + h * 0.2f);
  unsigned int ring = colour(glm::vec4(1, 1, 1, 0.55f));
  list->AddCircle(im(tip), 0.18f * std::min(w, h), ring, 24, std::max(1.5f, 0.04f * w));
  list->AddRectFilled(im({tip.x - w * 0.09f, tip.y}), im({tip.x + w * 0.09f, r.y + h * 0.7f}), col, w * 0.09f);
  // The palm starts at half the height while the finger reaches down to 0.7, so the two overlap
  // without a gap.
  list->AddRectFilled(im({r.x + w * 0.28f, r.y + h * 0.5f}), im({r.x + w * 0.82f, r.y + h * 0.98f}), col, w * 0.12f);
}

}  // namespace

// Clamping comes first because the packing only shifts the channels into place, and a value above
// 255 would spill into its neighbour. Adding 0.5 rounds to nearest: 0.5 becomes 128.
unsigned int colour(glm::vec4 c) {
  c = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
  return IM_COL32(static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                  static_cast<int>(c.b * 255 + 0.5f), static_cast<int>(c.a * 255 + 0.5f));
}

glm::vec4 lighten(glm::vec4 c, float amount) { return glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1.0f), amount), c.a); }
glm::vec4 darken(glm::vec4 c, float factor) { return glm::vec4(glm::vec3(c) * factor, c.a); }

bool knownSprite(const std::string& s) {
  return s.empty() || s == "rounded" || s == "pill" || s == "circle" || s == "ring" || s == "frame" || s == "hand";
}

std::optional<float> solidRadius(const std::string& s, const Rect& r, float unit) {
  if (s.empty() || s == "rounded" || s == "pill") return cornerRadius(s, r, unit);
  return std::nullopt;
}

void sprite(ImDrawList* list, const std::string& name, const Rect& r, glm::vec4 rgba, float unit) {
  // Written as a negated comparison so that a NaN size is rejected too.
  if (!(r.width > 0.0f) || !(r.height > 0.0f) || rgba.a <= 0.0f) return;
  unsigned int col = colour(rgba);
  if (name == "circle") {
    ellipsePath(list, r, 0.0f);
    list->PathFillConvex(col);
  } else if (name == "ring") {
    float thickness = 0.12f * std::min(r.width, r.height);
    ellipsePath(list, r, thickness * 0.5f);
    list->PathStroke(col, ImDrawFlags_Closed, thickness);
  } else if (name == "frame") {
    // A rounded border only: a highlight around a control that leaves its face alone.
    float thickness = std::max(2.0f, 0.08f * std::min(r.width, r.height));
    glm::vec2 inset(thickness * 0.5f);
    list->AddRect(im(r.min() + inset), im(r.max() - inset), col, cornerRadius("rounded", r, unit), 0, thickness);
  } else if (name == "hand") {
    hand(list, r, col);
  } else {
    list->AddRectFilled(im(r.min()), im(r.max()), col, cornerRadius(name, r, unit));
  }
}

void filledSprite(ImDrawList* list, const std::string& name, const Rect& r, glm::vec4 rgba, float unit,
                  const std::string& method, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (method == "radial360") {
    radial(list, r, colour(rgba), amount, round(name));
    return;
  }
  // Other methods, "none" among them, draw the whole sprite and ignore `amount`.
  if (method != "horizontal" && method != "vertical") {
    sprite(list, name, r, rgba, unit);
    return;
  }
  if (amount <= 0.0f) return;
  glm::vec2 lo = r.min(), hi = r.max();
  if (method == "horizontal") hi.x = r.x + r.width * amount;
  else lo.y = r.y + r.height * (1.0f - amount);
  // The sprite is drawn at full size and cut, so its corners keep their shape at a small amount. A
  // horizontal 0.25 of a 200 wide bar shows the left 50. The cut is intersected with the clip
  // already in force.
  list->PushClipRect(im(lo), im(hi), true);
  sprite(list, name, r, rgba, unit);
  list->PopClipRect();
}

void wheel(ImDrawList* list, const Rect& r, float angle, float alpha, float unit) {
  glm::vec2 c = r.center();
  float radius = 0.5f * std::min(r.width, r.height);
  // The rim is stroked around `mid`, so its outer edge lands on `radius`. With radius 50 and unit
  // 1 the rim is 8 and mid is 46, reaching from 42 to 50.
  float rim = std::max(4.0f * unit, 0.16f * radius);
  float mid = radius - 0.5f * rim;
  auto at = [&](float degrees, float distance) {
    float a = glm::radians(angle + degrees);
    return im(c + distance * glm::vec2(std::sin(a), -std::cos(a)));
  };
  unsigned int dark = colour({0.12f, 0.13f, 0.16f, 0.85f * alpha});
  unsigned int light = colour({0.85f, 0.87f, 0.9f, alpha});
  // Wider than the rim by 3 units, this leaves a faint outline 1.5 units wide on both sides once
  // the rim is painted over it.
  list->AddCircle(im(c), mid, colour({0, 0, 0, 0.25f * alpha}), kRoundSteps, rim + 3.0f * unit);
  list->AddCircle(im(c), mid, dark, kRoundSteps, rim);
  for (float spoke : {90.0f, 180.0f, 270.0f}) list->AddLine(im(c), at(spoke, mid), dark, 0.6f * rim);
  list->AddCircleFilled(im(c), 0.22f * radius, dark, 32);
  list->AddCircle(im(c), 0.22f * radius, light, 32, std::max(1.0f, 2.0f * unit));
  // The top mark: where the wheel points, seen at a glance.
  list->AddLine(at(-8.0f, mid), at(8.0f, mid), colour({1.0f, 0.76f, 0.12f, alpha}), rim);
}

void dropShadow(ImDrawList* list, const std::string& name, const Rect& r, float unit, float alpha) {
  // Only opaque rectangles cast one, and only the strip below them is drawn:
  // the rest would be covered by the shape itself, and every pixel costs.
  if (alpha < 0.99f || round(name) || name == "frame" || name == "hand") return;
  float drop = std::max(2.0f, 5.0f * unit);
  float radius = cornerRadius(name, r, unit);
  // The strip starts above the bottom edge by the corner radius and one more, so the shadow also
  // shows in the gaps beside rounded corners. A "rounded" shape from y 100 to 140 at unit 1 has
  // radius 14 and drop 5, so its strip runs from 125 to 145.
  ImVec2 lo(r.x, r.y + r.height - radius - 1.0f), hi(r.x + r.width, r.y + r.height + drop);
  list->AddRectFilled(lo, hi, colour(glm::vec4(0.0f, 0.0f, 0.0f, 0.28f)), radius > 0.0f ? radius : 0.0f,
                      ImDrawFlags_RoundCornersBottom);
}

}  // namespace hs::UiPaint
