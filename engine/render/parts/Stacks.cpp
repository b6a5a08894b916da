// Stored material: pipes, bars and rails, sleepers, pallets.
#include <algorithm>
#include <cmath>

#include "engine/render/parts/PartPieces.h"

namespace hs::parts {
namespace {

// A hollow tube up y of outer radius r, wall `wall`, from y0 to y1.
void tube(PartBuilder& b, float r, float wall, float y0, float y1, int sides) {
  float in = std::max(r - wall, 0.2f * r);
  b.lathe({{in, y0}, {r, y0}, {r, y1}, {in, y1}, {in, y0}}, sides);
}

// At least one of each piece.
int count(const PartParams& p, const char* name, float fallback, int most) {
  return PartShapes::count(p, name, fallback, 1, most);
}

// Two timber bearers across z under a stack, `height` high.
void bearers(PartBuilder& b, glm::vec3 h, float height) {
  for (float sz : {-0.6f, 0.6f})
    b.box({0, -h.y + 0.5f * height, sz * h.z}, {h.x, 0.5f * height, std::min(0.06f, 0.1f * h.z)});
}

}  // namespace

float stackLayerHeight(glm::vec3 size, int layers, float bearer, float batten) {
  return (size.y - bearer - batten * static_cast<float>(layers - 1)) / static_cast<float>(layers);
}

// Pipes along z in a pyramid: `pipes` in the bottom row, one fewer in each
// row above, on two bearers; open ends show the bore.
void pipeStack(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  int pipes = count(p, "pipes", 3, 12);
  float bearer = std::min(0.12f, 0.1f * size.y);
  float r = std::min(0.5f * size.x / static_cast<float>(pipes), 0.5f * (size.y - bearer));
  int rows = std::clamp(static_cast<int>((size.y - bearer - 2.0f * r) / (1.732f * r)) + 1, 1, pipes);
  bearers(b, h, bearer);
  glm::mat3 alongZ(glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  for (int row = 0; row < rows; ++row)
    for (int i = 0; i < pipes - row; ++i) {
      PartBuilder pipe;
      tube(pipe, r, std::max(0.03f, 0.12f * r), -h.z, h.z, 14);
      float x = -h.x + r * static_cast<float>(1 + 2 * i + row), y = -h.y + bearer + r * (1.0f + 1.732f * row);
      b.add(pipe, alongZ, {x, y, 0});
    }
}

// Bars along z laid in `layers` of `bars` with battens between the layers.
// "profile": 0 a square bar, 1 a rail (head, web and foot), 2 an I-beam.
void barStack(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  int bars = count(p, "bars", 6, 40), layers = count(p, "layers", 3, 20);
  int profile = std::clamp(static_cast<int>(PartShapes::param(p, "profile", 0)), 0, 2);
  float bearer = std::min(0.1f, 0.2f * size.y), batten = std::min(0.04f, 0.1f * size.y / static_cast<float>(layers));
  float t = stackLayerHeight(size, layers, bearer, batten);
  float pitch = size.x / static_cast<float>(bars), w = 0.8f * pitch;
  bearers(b, h, bearer);
  for (int l = 0; l < layers; ++l) {
    float y0 = -h.y + bearer + (t + batten) * static_cast<float>(l);
    if (l > 0)
      for (float sz : {-0.6f, 0.6f}) b.box({0, y0 - 0.5f * batten, sz * h.z}, {h.x, 0.5f * batten, 0.05f});
    for (int i = 0; i < bars; ++i) {
      float x = -h.x + pitch * (static_cast<float>(i) + 0.5f);
      if (profile == 0) {
        b.box({x, y0 + 0.5f * t, 0}, {0.5f * w, 0.5f * t, h.z});
        continue;
      }
      float flange = profile == 1 ? 0.22f * t : 0.15f * t, head = profile == 1 ? 0.45f * w : 0.5f * w;
      b.box({x, y0 + 0.5f * flange, 0}, {0.5f * w, 0.5f * flange, h.z});
      b.box({x, y0 + 0.5f * t, 0}, {0.12f * w, 0.5f * t - flange, h.z});
      b.box({x, y0 + t - 0.5f * flange, 0}, {head, 0.5f * flange, h.z});
    }
  }
}

// Sleepers in `layers` crossing each other: the odd layers run along z,
// the even ones along x, `sleepers` to a layer.
void sleeperStack(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  int layers = count(p, "layers", 4, 20), per = count(p, "sleepers", 4, 20);
  float layer = size.y / static_cast<float>(layers);
  for (int l = 0; l < layers; ++l) {
    bool alongX = l % 2 == 0;
    float span = alongX ? size.z : size.x, pitch = span / static_cast<float>(per),
          y = -h.y + layer * (static_cast<float>(l) + 0.5f);
    for (int i = 0; i < per; ++i) {
      float at = -0.5f * span + pitch * (static_cast<float>(i) + 0.5f);
      if (alongX) b.box({0, y, at}, {h.x, 0.5f * layer, 0.38f * pitch});
      else b.box({at, y, 0}, {0.38f * pitch, 0.5f * layer, h.z});
    }
  }
}

// Pallets stacked `layers` high: each has three runners along z under
// bottom boards, blocks, and a deck of boards across x.
void palletStack(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  int layers = count(p, "layers", 6, 40);
  float each = size.y / static_cast<float>(layers), board = 0.18f * each;
  for (int l = 0; l < layers; ++l) {
    float y0 = -h.y + each * static_cast<float>(l);
    for (float x : {-1.0f, 0.0f, 1.0f}) {
      float bx = x * (h.x - 0.06f);
      b.box({bx, y0 + 0.5f * board, 0}, {0.06f, 0.5f * board, h.z});
      for (float z : {-1.0f, 0.0f, 1.0f})
        b.box({bx, y0 + 0.5f * each, z * (h.z - 0.06f)}, {0.06f, 0.5f * each - board, 0.06f});
    }
    for (int k = 0; k < 5; ++k) {
      float z = -h.z + 0.06f + (size.z - 0.12f) * static_cast<float>(k) / 4.0f;
      b.box({0, y0 + each - 0.5f * board, z}, {h.x, 0.5f * board, 0.06f});
    }
  }
}

}  // namespace hs::parts
