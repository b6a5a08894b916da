// Tunnels and stations: the lining of a bored tube, cable trays along its
// wall, stair flights and the headwall round a tunnel mouth.
#include <algorithm>
#include <cmath>

#include "engine/render/parts/PartPieces.h"

namespace hs::parts {

namespace {

constexpr float kHalfTurn = 3.14159265f;

// The lining's cross-section (x, y): straight walls from the floor to the
// spring line, then a half ellipse over the crown; points from the left
// foot over the top to the right foot.
std::vector<glm::vec2> liningProfile(glm::vec3 h, float spring, int segments) {
  float springY = -h.y + 2.0f * h.y * spring;
  float rise = h.y - springY;
  std::vector<glm::vec2> out{{-h.x, -h.y}};
  for (int i = 0; i <= segments; ++i) {
    float a = kHalfTurn * (1.0f - static_cast<float>(i) / static_cast<float>(segments));
    out.push_back({h.x * std::cos(a), springY + rise * std::sin(a)});
  }
  out.push_back({h.x, -h.y});
  return out;
}

// The inward normal of the profile's segment p-q (the profile runs
// clockwise seen from +z, so the inside is on its right).
glm::vec3 inward(glm::vec2 p, glm::vec2 q) {
  glm::vec2 t = q - p;
  return glm::vec3(t.y, -t.x, 0.0f);
}

}  // namespace

// Along z. Only the inside faces are built: seen from inside it is a closed
// tube; a camera above it looks in through the crown, whose back faces are
// not drawn. Ring joints ("ring" metres apart) stand "rib" metres proud.
constexpr float kCrownFacing = 0.5f;  // a lining face looking this far down is part of the crown

void tunnelLining(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float spring = std::clamp(PartShapes::param(p, "spring", 0.4f), 0.0f, 0.95f);
  int segments = std::clamp(static_cast<int>(PartShapes::param(p, "segments", 16)), 4, 64);
  float ringSpacing = std::max(PartShapes::param(p, "ring", 1.5f), 0.2f);
  float rib = std::clamp(PartShapes::param(p, "rib", 0.1f), 0.0f, 0.25f * std::min(h.x, h.y));
  std::vector<glm::vec2> prof = liningProfile(h, spring, segments);
  for (size_t i = 0; i + 1 < prof.size(); ++i) {
    glm::vec2 a = prof[i], c = prof[i + 1];
    glm::vec3 n = inward(a, c);
    b.quad(b.vertex({a.x, a.y, -h.z}, n), b.vertex({c.x, c.y, -h.z}, n), b.vertex({c.x, c.y, h.z}, n),
           b.vertex({a.x, a.y, h.z}, n));
  }
  int rings = std::max(1, static_cast<int>(size.z / ringSpacing));
  if (rib <= 0.0f) return;
  for (int r = 0; r <= rings; ++r) {
    float z = std::clamp(-h.z + size.z * static_cast<float>(r) / static_cast<float>(rings), -h.z + 0.06f, h.z - 0.06f);
    for (size_t i = 0; i + 1 < prof.size(); ++i) {
      glm::vec2 a = prof[i], c = prof[i + 1];
      glm::vec3 n = glm::normalize(inward(a, c));
      glm::vec2 off(n.x * rib, n.y * rib);
      glm::vec3 a0(a.x, a.y, z - 0.06f), c0(c.x, c.y, z - 0.06f), a1(a.x, a.y, z + 0.06f), c1(c.x, c.y, z + 0.06f);
      glm::vec3 o(off.x, off.y, 0.0f);
      b.quad(b.vertex(a0 + o, n), b.vertex(c0 + o, n), b.vertex(c1 + o, n), b.vertex(a1 + o, n));
      // Over the crown the joint's sides would face a camera above as arcs
      // across the picture; its underside alone still shows the joint inside.
      if (n.y < -kCrownFacing) continue;
      b.quad(b.vertex(a0, {0, 0, -1}), b.vertex(c0, {0, 0, -1}), b.vertex(c0 + o, {0, 0, -1}),
             b.vertex(a0 + o, {0, 0, -1}));
      b.quad(b.vertex(a1, {0, 0, 1}), b.vertex(c1, {0, 0, 1}), b.vertex(c1 + o, {0, 0, 1}),
             b.vertex(a1 + o, {0, 0, 1}));
    }
  }
}

// Along z: a channel of sheet steel (floor and two lips) with "cables"
// round cables lying in it and a wall bracket every "bracket" metres.
void cableTray(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float sheet = std::min(0.02f, 0.15f * std::min(size.x, size.y));
  int cables = std::clamp(static_cast<int>(PartShapes::param(p, "cables", 3)), 0, 12);
  float spacing = std::max(PartShapes::param(p, "bracket", 1.5f), 0.3f);
  float bracket = 0.3f * size.y;
  float trayTop = h.y, trayBottom = -h.y + bracket;
  b.box({0, trayBottom + 0.5f * sheet, 0}, {h.x, 0.5f * sheet, h.z});
  for (float s : {-1.0f, 1.0f})
    b.box({s * (h.x - 0.5f * sheet), 0.5f * (trayTop + trayBottom), 0},
          {0.5f * sheet, 0.5f * (trayTop - trayBottom), h.z});
  float inner = h.x - sheet;
  float r = cables > 0 ? std::min(0.45f * (trayTop - trayBottom), 0.9f * inner / static_cast<float>(cables)) : 0.0f;
  for (int i = 0; i < cables; ++i) {
    float x = -inner + 2.0f * inner * (static_cast<float>(i) + 0.5f) / static_cast<float>(cables);
    b.rod({x, trayBottom + sheet + r, -h.z}, {x, trayBottom + sheet + r, h.z}, r, 8);
  }
  int brackets = std::max(2, static_cast<int>(size.z / spacing) + 1);
  for (int i = 0; i < brackets; ++i) {
    float z = -h.z + 0.03f + (size.z - 0.06f) * static_cast<float>(i) / static_cast<float>(brackets - 1);
    b.box({0, -h.y + 0.5f * bracket, z}, {h.x, 0.5f * bracket, 0.03f});
  }
}

// A flight of "steps" steps rising toward +z, with a stringer on each side.
void stairs(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  int steps = std::clamp(static_cast<int>(PartShapes::param(p, "steps", std::round(size.y / 0.18f))), 1, 64);
  float stringer = std::min(0.12f, 0.1f * size.x);
  float rise = size.y / static_cast<float>(steps), run = size.z / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    float top = -h.y + rise * static_cast<float>(i + 1);
    float z0 = -h.z + run * static_cast<float>(i);
    b.box({0, 0.5f * (top - h.y), z0 + 0.5f * run}, {h.x - stringer, 0.5f * (top + h.y), 0.5f * run});
  }
  for (float s : {-1.0f, 1.0f})
    b.prism({{-h.y, -h.z}, {-h.y, h.z}, {h.y, h.z}, {-h.y + rise, -h.z}}, s > 0 ? h.x - stringer : -h.x,
            s > 0 ? h.x : -h.x + stringer);
}

// A headwall across x-y, "opening" of its width open under an arch whose
// springing is at "spring" of the height; voussoirs ring the arch.
void portal(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float open = std::clamp(PartShapes::param(p, "opening", 0.6f), 0.1f, 0.9f) * h.x;
  float spring = std::clamp(PartShapes::param(p, "spring", 0.35f), 0.0f, 0.8f);
  float crown = -h.y + std::clamp(PartShapes::param(p, "crown", 0.8f), spring + 0.05f, 0.95f) * size.y;
  float springY = -h.y + spring * size.y;
  int columns = 24;
  // The wall beside the opening.
  for (float s : {-1.0f, 1.0f}) b.box({s * 0.5f * (h.x + open), 0, 0}, {0.5f * (h.x - open), h.y, h.z});
  // Over the opening: columns from the arch up to the top.
  auto archY = [&](float x) {
    float u = std::clamp(x / open, -1.0f, 1.0f);
    return springY + (crown - springY) * std::sqrt(std::max(0.0f, 1.0f - u * u));
  };
  for (int i = 0; i < columns; ++i) {
    float x0 = -open + 2.0f * open * static_cast<float>(i) / columns, x1 = x0 + 2.0f * open / columns;
    float y0 = std::min(archY(x0), archY(x1));
    b.box({0.5f * (x0 + x1), 0.5f * (y0 + h.y), 0}, {0.5f * (x1 - x0), 0.5f * (h.y - y0), h.z});
  }
  // Voussoirs a little proud of the face on both sides.
  float ring = 0.08f * size.y;
  for (int i = 0; i < 12; ++i) {
    float a0 = kHalfTurn * static_cast<float>(i) / 12.0f, a1 = kHalfTurn * static_cast<float>(i + 1) / 12.0f;
    glm::vec3 c0(open * std::cos(a0), springY + (crown - springY) * std::sin(a0), 0);
    glm::vec3 c1(open * std::cos(a1), springY + (crown - springY) * std::sin(a1), 0);
    glm::vec3 mid = 0.5f * (c0 + c1), along = c1 - c0;
    glm::vec3 out = glm::normalize(glm::vec3(mid.x / open, (mid.y - springY) / std::max(crown - springY, 1e-3f), 0));
    glm::mat3 ax(glm::normalize(along), out, glm::vec3(0, 0, 1));
    b.box(mid + out * (0.5f * ring), {0.5f * glm::length(along), 0.5f * ring, h.z}, ax);
  }
}

}  // namespace hs::parts
