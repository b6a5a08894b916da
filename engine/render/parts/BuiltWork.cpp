// What the machines build: track, ballast, paving, formwork, rebar, cast walls.
#include <algorithm>
#include <cmath>

#include "engine/render/parts/PartPieces.h"

namespace hs::parts {
namespace {

// A flat-bottomed rail along z standing on y0: foot, web and head.
void railAt(PartBuilder& b, float x, float y0, float height, float width, float z0, float z1) {
  float zc = 0.5f * (z0 + z1), hz = 0.5f * (z1 - z0);
  float foot = 0.12f * height, head = 0.3f * height;
  b.box({x, y0 + 0.5f * foot, zc}, {0.5f * width, 0.5f * foot, hz});
  b.box({x, y0 + 0.5f * height, zc}, {0.12f * width, 0.5f * height - foot, hz});
  b.box({x, y0 + height - 0.5f * head, zc}, {0.3f * width, 0.5f * head, hz});
}

}  // namespace

TrackLayout trackLayout(glm::vec3 size, const PartParams& p) {
  TrackLayout t;
  t.gauge = std::min(PartShapes::param(p, "gauge", 1.5f), 0.9f * size.x);
  t.railHeight = std::min(PartShapes::param(p, "rail", 0.12f), 0.6f * size.y);
  t.sleeperHeight = size.y - t.railHeight;
  float pitch = std::max(PartShapes::param(p, "pitch", 0.65f), 0.2f);
  t.sleepers = std::max(1, static_cast<int>(std::round(size.z / pitch)));
  t.pitch = size.z / static_cast<float>(t.sleepers);
  return t;
}

// A laid track along z: sleepers across it every `pitch` metres and two
// rails `gauge` apart on top of them, the whole length. "parts" 1 builds
// the sleepers alone, 2 the rails alone (each in its own material).
void trackPanel(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  TrackLayout t = trackLayout(size, p);
  int parts = std::clamp(static_cast<int>(PartShapes::param(p, "parts", 3)), 1, 3);
  float width = std::min(0.25f, 0.4f * t.pitch);
  for (int i = 0; (parts & 1) && i < t.sleepers; ++i) {
    float z = -h.z + t.pitch * (static_cast<float>(i) + 0.5f);
    b.box({0, -h.y + 0.5f * t.sleeperHeight, z}, {h.x, 0.5f * t.sleeperHeight, 0.5f * width});
  }
  if (!(parts & 2)) return;
  for (float s : {-0.5f, 0.5f}) railAt(b, s * t.gauge, -h.y + t.sleeperHeight, t.railHeight, 0.13f, -h.z, h.z);
}

// One rail along z filling its box.
void rail(PartBuilder& b, glm::vec3 size, const PartParams&) {
  railAt(b, 0, -0.5f * size.y, size.y, size.x, -0.5f * size.z, 0.5f * size.z);
}

// A concrete sleeper along x: full height under the rails, waisted between.
void sleeper(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float gauge = std::min(PartShapes::param(p, "gauge", 1.5f), 0.9f * size.x), seat = 0.5f * (size.x - gauge) + 0.15f;
  for (float s : {-1.0f, 1.0f}) b.box({s * (h.x - 0.5f * seat), 0, 0}, {0.5f * seat, h.y, h.z});
  b.box({0, -0.15f * size.y, 0}, {h.x - seat + 0.01f, 0.35f * size.y, 0.8f * h.z});
}

// A ballast bed along z: a flat top and shoulders sloping to the ground.
void ballast(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float top = std::clamp(PartShapes::param(p, "top", 0.7f), 0.1f, 1.0f) * h.x;
  PartBuilder bed;
  bed.prism({{-h.x, -h.y}, {h.x, -h.y}, {top, h.y}, {-top, h.y}}, -h.z, h.z);
  // The prism runs along x over a y-z outline: turn it so its outline lies in x-y.
  b.add(bed, glm::mat3(glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)));
}

// A strip of fresh paving across x with a raised edge at each end, so
// units laid side by side read as one road with its kerbs.
void pavedStrip(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float edge = std::min(PartShapes::param(p, "edge", 0.2f), 0.3f * size.x);
  b.box({0, -0.125f * size.y, 0}, {h.x - edge, 0.375f * size.y, h.z});
  for (float s : {-1.0f, 1.0f}) b.box({s * (h.x - 0.5f * edge), 0, 0}, {0.5f * edge, h.y, h.z});
}

// A road's paint along z, lying flat: `dashes` centre dashes `dash` long
// every `period` metres from `start` (metres from the -z end to the first
// dash's middle), and edge lines `edge` in from each side.
void roadMarkings(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float line = PartShapes::param(p, "line", 0.15f), dash = PartShapes::param(p, "dash", 2.5f);
  float period = std::max(PartShapes::param(p, "period", 6.0f), 0.1f), start = PartShapes::param(p, "start", 3.0f);
  int dashes = std::clamp(static_cast<int>(PartShapes::param(p, "dashes", std::floor(size.z / period))), 0, 2000);
  for (int i = 0; i < dashes; ++i) {
    float z = -h.z + start + period * static_cast<float>(i);
    float z0 = std::max(z - 0.5f * dash, -h.z), z1 = std::min(z + 0.5f * dash, h.z);
    if (z1 > z0) b.box({0, 0, 0.5f * (z0 + z1)}, {0.5f * line, h.y, 0.5f * (z1 - z0)});
  }
  float edge = PartShapes::param(p, "edge", 0.0f);
  if (edge <= 0.0f) return;
  for (float s : {-1.0f, 1.0f}) b.box({s * (h.x - edge), 0, 0}, {0.5f * line, h.y, h.z});
}

// Formwork for a slab: a deck of boards and a board wall round its edge,
// open in the middle where the concrete goes.
void formwork(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float board = std::min(PartShapes::param(p, "board", 0.06f), 0.2f * std::min(size.x, size.z));
  float deck = 0.25f * size.y;
  b.box({0, -h.y + 0.5f * deck, 0}, {h.x, 0.5f * deck, h.z});
  for (float s : {-1.0f, 1.0f}) {
    b.box({s * (h.x - 0.5f * board), 0.5f * deck, 0}, {0.5f * board, h.y - 0.5f * deck, h.z});
    b.box({0, 0.5f * deck, s * (h.z - 0.5f * board)}, {h.x - board, h.y - 0.5f * deck, 0.5f * board});
  }
}

// A mat of reinforcing bars: a lower layer along x, an upper one along z,
// `spacing` metres apart.
void rebarMesh(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float spacing = std::max(PartShapes::param(p, "spacing", 0.25f), 0.05f), r = std::min(0.016f, 0.25f * size.y);
  int alongX = std::max(1, static_cast<int>(size.z / spacing)),
      alongZ = std::max(1, static_cast<int>(size.x / spacing));
  for (int i = 0; i < alongX; ++i) {
    float z = -h.z + r + (size.z - 2.0f * r) * (static_cast<float>(i) + 0.5f) / static_cast<float>(alongX);
    b.rod({-h.x, -h.y + r, z}, {h.x, -h.y + r, z}, r, 6);
  }
  for (int i = 0; i < alongZ; ++i) {
    float x = -h.x + r + (size.x - 2.0f * r) * (static_cast<float>(i) + 0.5f) / static_cast<float>(alongZ);
    b.rod({x, h.y - r, -h.z}, {x, h.y - r, h.z}, r, 6);
  }
}

// A cast wall along x: a panel with the tie cones of its formwork in rows
// on both faces and a chamfered top.
void castWall(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float cone = std::min(0.015f, 0.1f * size.z), chamfer = std::min(0.03f, 0.2f * size.z);
  b.box({0, -0.5f * chamfer, 0}, {h.x, h.y - 0.5f * chamfer, h.z - cone});
  b.prism({{h.y - chamfer, -(h.z - cone)},
           {h.y - chamfer, h.z - cone},
           {h.y, h.z - cone - chamfer},
           {h.y, -(h.z - cone - chamfer)}},
          -h.x, h.x);
  float spacing = std::max(PartShapes::param(p, "ties", 0.75f), 0.2f);
  int across = std::max(1, static_cast<int>(size.x / spacing)), up = std::max(1, static_cast<int>(size.y / spacing));
  for (int i = 0; i < across; ++i)
    for (int j = 0; j < up; ++j) {
      float x = -h.x + size.x * (static_cast<float>(i) + 0.5f) / static_cast<float>(across);
      float y = -h.y + size.y * (static_cast<float>(j) + 0.5f) / static_cast<float>(up);
      for (float s : {-1.0f, 1.0f}) b.box({x, y, s * (h.z - 0.5f * cone)}, {0.03f, 0.03f, 0.5f * cone});
    }
}

}  // namespace hs::parts
