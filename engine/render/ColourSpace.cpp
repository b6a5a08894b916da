#include "engine/render/ColourSpace.h"

#include <algorithm>
#include <cmath>

namespace hs::colour {
namespace {

// The curve is (x (a x + b)) / (x (c x + d) + e).
constexpr float kA = 2.51f, kB = 0.03f, kC = 2.43f, kD = 0.59f, kE = 0.14f;

}  // namespace

float toLinear(float s) {
  s = std::clamp(s, 0.0f, 1.0f);
  return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
}

float toSrgb(float l) {
  l = std::clamp(l, 0.0f, 1.0f);
  return l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1.0f / 2.4f) - 0.055f;
}

glm::vec3 toLinear(glm::vec3 s) { return {toLinear(s.r), toLinear(s.g), toLinear(s.b)}; }
glm::vec3 toSrgb(glm::vec3 l) { return {toSrgb(l.r), toSrgb(l.g), toSrgb(l.b)}; }

float toneMap(float x) {
  x = std::max(x, 0.0f);
  return std::clamp(x * (kA * x + kB) / (x * (kC * x + kD) + kE), 0.0f, 1.0f);
}

float untoneMap(float y) {
  y = std::clamp(y, 0.0f, 0.99f);
  // y (c x^2 + d x + e) = a x^2 + b x, solved for the root at or above 0.
  float qa = y * kC - kA, qb = y * kD - kB, qc = y * kE;
  float root = std::sqrt(std::max(qb * qb - 4.0f * qa * qc, 0.0f));
  return std::max((-qb - root) / (2.0f * qa), 0.0f);
}

glm::vec3 display(glm::vec3 radiance, float exposure) {
  glm::vec3 r = radiance * exposure;
  return toSrgb(glm::vec3(toneMap(r.r), toneMap(r.g), toneMap(r.b)));
}

glm::vec3 radianceFor(glm::vec3 shown, float exposure) {
  glm::vec3 l = toLinear(shown);
  return glm::vec3(untoneMap(l.r), untoneMap(l.g), untoneMap(l.b)) / std::max(exposure, 1e-4f);
}

}  // namespace hs::colour
