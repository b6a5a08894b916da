/*
 * Computes terrain height by multiplying a smooth rise, driven by distance from the flat
 * rectangle, with three layers of value noise. gridHeights samples heightAt at each gridPoint, and
 * heightAt gets its distance from outside. Heights depend only on the fields and the position, so
 * equal fields give equal ground.
 */
#include "engine/terrain/Relief.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hs {
namespace {

float param(const std::map<std::string, float>& p, const char* name, float fallback) {
  auto it = p.find(name);
  return it == p.end() ? fallback : it->second;
}

float hash(int x, int z, int seed) {
  // Unsigned arithmetic wraps on overflow, where signed would be undefined; negative coordinates
  // convert cleanly too.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise with a lattice `period` metres apart.
float noise(float x, float z, float period, int seed) {
  float u = x / period, v = z / period;
  // Floor, not truncation: x = -30 with period 120 gives cell -1 and fraction 0.75.
  int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
  float fu = u - static_cast<float>(i), fv = v - static_cast<float>(j);
  fu = fu * fu * (3.0f - 2.0f * fu);
  fv = fv * fv * (3.0f - 2.0f * fv);
  float a = hash(i, j, seed), b = hash(i + 1, j, seed), c = hash(i, j + 1, seed), d = hash(i + 1, j + 1, seed);
  return (a + (b - a) * fu) + ((c + (d - c) * fu) - (a + (b - a) * fu)) * fv;
}

}  // namespace

Relief Relief::from(glm::vec3 size, const std::map<std::string, float>& params) {
  Relief r;
  r.size = glm::abs(size);
  r.flat = {param(params, "flatX", 0.25f * r.size.x), param(params, "flatZ", 0.25f * r.size.z)};
  // heightAt divides by the margin, so it stays at least 1.
  r.margin = std::max(param(params, "margin", 40.0f), 1.0f);
  r.seed = param(params, "seed", 0.0f);
  r.cells = std::clamp(static_cast<int>(param(params, "cells", 64)), 2, 512);
  return r;
}

float Relief::outside(float x, float z) const {
  // With flat (100, 100), point (130, 140) is 30 and 40 outside, so 50 away.
  float dx = std::max(std::abs(x) - flat.x, 0.0f), dz = std::max(std::abs(z) - flat.y, 0.0f);
  return std::sqrt(dx * dx + dz * dz);
}

float Relief::heightAt(float x, float z) const {
  float t = std::clamp(outside(x, z) / margin, 0.0f, 1.0f);
  float rise = t * t * (3.0f - 2.0f * t);  // level at the edge of the flat, gentle at first
  int s = static_cast<int>(seed);
  // The weights add up to 1, which keeps hills within 0 to 1.
  float hills = 0.55f * noise(x, z, 120.0f, s) + 0.3f * noise(x, z, 60.0f, s + 1) + 0.15f * noise(x, z, 30.0f, s + 2);
  return size.y * rise * (0.55f + 0.45f * hills);
}

glm::vec2 Relief::gridPoint(int i, int j) const {
  return {-0.5f * size.x + cellSize(0) * static_cast<float>(i), -0.5f * size.z + cellSize(2) * static_cast<float>(j)};
}

std::vector<float> Relief::gridHeights() const {
  const int n = cells + 1;
  std::vector<float> heights;
  heights.reserve(static_cast<size_t>(n) * static_cast<size_t>(n));
  // x runs fastest, giving the index order j * n + i.
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      glm::vec2 q = gridPoint(i, j);
      heights.push_back(heightAt(q.x, q.y));
    }
  return heights;
}

}  // namespace hs
