// Working tools and fittings: buckets, forks, lamps.
#include <algorithm>
#include <cmath>

#include "engine/render/parts/PartPieces.h"

namespace hs::parts {

// An excavator bucket seen from the side (y-z): a curved shell from the
// hinge at the top back down and forward to the cutting lip, side plates
// closing it, teeth on the lip pointing forward (+z); open at the front.
void bucket(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float plate = PartShapes::param(p, "plate", std::min(0.05f, 0.08f * std::min(size.y, size.z)));
  int teeth = std::clamp(static_cast<int>(PartShapes::param(p, "teeth", 5)), 0, 16);
  float tooth = teeth > 0 ? 0.18f * size.z : 0.0f;
  float depth = size.z - tooth;
  // The shell: a quarter ellipse from (z -h.z, y +h.y) to the lip (z h.z - tooth, y -h.y).
  std::vector<glm::vec2> curve;
  const int steps = 8;
  for (int i = 0; i <= steps; ++i) {
    float a = 1.5708f * static_cast<float>(i) / steps;
    curve.push_back({h.y - size.y * std::sin(a), -h.z + depth * (1.0f - std::cos(a))});
  }
  float inner = h.x - plate;
  for (int i = 0; i < steps; ++i) {
    glm::vec2 a = curve[i], c = curve[i + 1], t = glm::normalize(c - a);
    glm::vec2 out(-t.y, t.x);                               // toward the back and bottom, away from the load
    glm::vec2 mid = (a + c) * 0.5f - out * (0.5f * plate);  // inside the outline
    glm::vec3 ty(0, t.x, t.y), ny(0, out.x, out.y);
    b.box({0, mid.x, mid.y}, {inner, 0.5f * glm::length(c - a) + 0.2f * plate, 0.5f * plate},
          glm::mat3(glm::vec3(1, 0, 0), ty, ny));
  }
  // Side plates fill the shell's curve up to its open chord.
  std::vector<glm::vec2> side(curve.begin(), curve.end());
  for (float s : {-1.0f, 1.0f}) b.prism(side, s > 0 ? inner : -h.x, s > 0 ? h.x : -inner);
  for (int i = 0; i < teeth; ++i) {
    float x = -inner + 2.0f * inner * (static_cast<float>(i) + 0.5f) / static_cast<float>(teeth);
    glm::vec3 root(x, -h.y + 0.6f * plate, h.z - tooth - 0.5f * plate), tip(x, -h.y + 0.6f * plate, h.z - 0.5f * plate);
    b.strut(root, tip, std::min(1.2f * plate, 0.6f * inner / static_cast<float>(teeth)));
  }
}

// Fork tines along +z hanging from a carriage at the back (-z): each tine a
// shank up the carriage and a blade that thins to its tip.
void forks(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float plate = PartShapes::param(p, "plate", std::min(0.06f, 0.3f * size.y));
  int tines = std::clamp(static_cast<int>(PartShapes::param(p, "tines", 2)), 1, 8);
  float bar = std::min(0.08f, 0.2f * size.z);
  float tineWidth = std::min(0.13f, 0.8f * size.x / static_cast<float>(tines));
  float back = -h.z + bar;  // the tines' rear face, on the carriage
  b.box({0, h.y - 0.1f * size.y, -h.z + 0.5f * bar}, {h.x, 0.08f * size.y, 0.5f * bar});
  b.box({0, -h.y + 0.3f * size.y, -h.z + 0.5f * bar}, {h.x, 0.08f * size.y, 0.5f * bar});
  for (int i = 0; i < tines; ++i) {
    float x = tines == 1 ? 0.0f
                         : -h.x + 0.5f * tineWidth +
                               (size.x - tineWidth) * static_cast<float>(i) / static_cast<float>(tines - 1);
    b.box({x, 0, back + 0.5f * plate}, {0.5f * tineWidth, h.y, 0.5f * plate});
    b.prism({{-h.y, back},
             {-h.y, h.z},
             {-h.y + 0.3f * plate, h.z},
             {-h.y + plate, h.z - 0.25f * size.z},
             {-h.y + plate, back}},
            x - 0.5f * tineWidth, x + 0.5f * tineWidth);
  }
}

// A work light shining toward +z: a rounded housing with a bezel round its
// front; the lens is its own part, so it can glow.
void lamp(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float bezel = PartShapes::param(p, "bezel", 0.15f * size.z);
  roundedBox(b, {0, 0, -bezel * 0.5f}, {h.x, h.y, h.z - 0.5f * bezel}, 0.2f * std::min(h.x, h.y), 2);
  float t = 0.12f * std::min(size.x, size.y);
  glm::vec3 z(0, 0, h.z - 0.5f * bezel);
  b.box(z + glm::vec3(0, h.y - 0.5f * t, 0), {h.x, 0.5f * t, 0.5f * bezel});
  b.box(z + glm::vec3(0, -h.y + 0.5f * t, 0), {h.x, 0.5f * t, 0.5f * bezel});
  b.box(z + glm::vec3(h.x - 0.5f * t, 0, 0), {0.5f * t, h.y, 0.5f * bezel});
  b.box(z + glm::vec3(-h.x + 0.5f * t, 0, 0), {0.5f * t, h.y, 0.5f * bezel});
}

}  // namespace hs::parts
