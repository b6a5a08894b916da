/*
 * Computes surface textures pixel by pixel from repeatable noise. hash gives a lattice point its
 * value, noise blends the values around a position, fbm layers several noises, and the pattern
 * functions turn these into a colour for a (u, v) in 0..1. shaderFor maps a name to its pattern,
 * generate runs it over the pixels, and made puts the build cache in front of generate. Patterns
 * meet at the edges because their lattices wrap at whole cell counts, so new ones need whole
 * counts too.
 */
#include "engine/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/platform/BuildCache.h"

namespace hs {
namespace {

constexpr int N = ProceduralTexture::kSize;

float hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  // Unsigned arithmetic wraps on overflow, so the same point and seed give the same value on every
  // run.
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Value noise on a lattice of `cells` per side that wraps, so the texture tiles.
float noise(float u, float v, int cellsX, int cellsY, int seed) {
  float x = u * cellsX, y = v * cellsY;
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  auto at = [&](int i, int j) {
    // The second modulo brings negative indices into range: with 8 cells, -1 becomes 7 and 8
    // becomes 0, so opposite edges share their values.
    return hash(((i % cellsX) + cellsX) % cellsX, ((j % cellsY) + cellsY) % cellsY, seed);
  };
  // Eases the blend so its slope is zero at lattice points, which hides creases between cells.
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float top = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
  float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
  return glm::mix(top, bottom, sy);
}

float noise(float u, float v, int cells, int seed) { return noise(u, v, cells, cells, seed); }

float fbm(float u, float v, int cells, int seed, int octaves = 4) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave doubles the cells and halves the strength: 8 cells run 8, 16, 32, 64. Doubling
    // keeps the count whole, so the sum still wraps.
    sum += amp * noise(u, v, cells << o, seed + o);
    norm += amp;
    amp *= 0.5f;
  }
  // Four octaves weigh 0.9375 together; dividing by that brings the result back to 0..1.
  return sum / norm;
}

using Shader = std::function<glm::vec3(float u, float v)>;

glm::vec3 grey(float g) { return glm::vec3(g); }

glm::vec3 dirt(float u, float v) {
  float base = 0.72f + 0.28f * fbm(u, v, 8, 1);
  float pebble = noise(u, v, 48, 7);
  if (pebble > 0.82f) base *= 0.78f;
  return glm::vec3(base, base * 0.97f, base * 0.93f);
}

glm::vec3 grass(float u, float v) {
  float patches = fbm(u, v, 6, 3);
  float blades = noise(u, v, 96, 5);
  float g = 0.68f + 0.2f * patches + 0.12f * blades;
  return glm::vec3(g * 0.94f, g, g * 0.9f);
}

glm::vec3 checker(float u, float v) {
  // Eight squares a side is even, so the colours still alternate across the seam.
  int cx = static_cast<int>(u * 8), cy = static_cast<int>(v * 8);
  return grey((cx + cy) % 2 ? 0.55f : 1.0f);
}

glm::vec3 stripes(float u, float v) {
  // Diagonal hazard stripes; four per tile so they meet across the seam.
  float t = std::fmod((u + v) * 4.0f, 1.0f);
  return t < 0.5f ? grey(1.0f) : grey(0.12f);
}

glm::vec3 asphalt(float u, float v) {
  float g = 0.3f + 0.12f * fbm(u, v, 16, 11) + 0.1f * (noise(u, v, 128, 13) - 0.5f);
  return grey(g);
}

glm::vec3 concrete(float u, float v) { return grey(0.8f + 0.15f * fbm(u, v, 8, 17) - 0.05f * noise(u, v, 64, 19)); }

glm::vec3 sand(float u, float v) {
  float g = 0.85f + 0.1f * fbm(u, v, 12, 23) + 0.05f * noise(u, v, 128, 29);
  return glm::vec3(g, g * 0.97f, g * 0.9f);
}

glm::vec3 metal(float u, float v) {
  float streak = noise(u, v, 8, 96, 31);  // long streaks along u
  return grey(0.78f + 0.14f * streak + 0.06f * fbm(u, v, 4, 37));
}

glm::vec3 wood(float u, float v) {
  // Twelve whole waves along v close at the seam, and the noise bends them by up to two waves.
  float grain = std::sin((v * 12.0f + 2.0f * fbm(u, v, 4, 41)) * 2.0f * 3.14159265f);
  float g = 0.75f + 0.15f * grain;
  return glm::vec3(g, g * 0.85f, g * 0.65f);
}

// Rounded stones of mixed brightness, one in each cell of a lattice that
// wraps, with darker grit between them.
glm::vec3 gravel(float u, float v) {
  constexpr int cells = 40;
  float x = u * cells, y = v * cells, best = 9.0f, shade = 0.0f;
  int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      int gx = ((cx + i) % cells + cells) % cells, gy = ((cy + j) % cells + cells) % cells;
      // The hash uses the wrapped cell but the centre the unwrapped one, so a stone across the
      // seam keeps its true distance.
      glm::vec2 centre(cx + i + 0.2f + 0.6f * hash(gx, gy, 43), cy + j + 0.2f + 0.6f * hash(gx, gy, 47));
      // Distance in units of the stone's own radius, 0.45 to 0.7 of a cell: below 1 the point is
      // on the stone. The smallest value wins, so overlapping stones meet where their scaled
      // distances are equal.
      float d = glm::length(glm::vec2(x, y) - centre) / (0.45f + 0.25f * hash(gx, gy, 53));
      if (d < best) best = d, shade = hash(gx, gy, 59);
    }
  float stone = 0.62f + 0.33f * shade - 0.12f * best * best;  // darker toward a stone's edge
  return grey(best < 1.0f ? stone : 0.4f + 0.1f * noise(u, v, 128, 61));
}

// Wet earth: dark patches where water stands, lighter drier crusts, fine grain.
glm::vec3 mud(float u, float v) {
  float dry = fbm(u, v, 6, 67), grain = noise(u, v, 96, 71);
  float g = 0.5f + 0.3f * dry + 0.06f * grain;
  float wet = fbm(u, v, 4, 73);
  // Noise below 0.3 scales the brightness by 0.72, above 0.42 leaves it alone, with a soft shore
  // between.
  g *= glm::mix(0.72f, 1.0f, glm::smoothstep(0.3f, 0.42f, wet));  // standing water
  return glm::vec3(g, g * 0.93f, g * 0.84f);
}

Shader shaderFor(std::string_view name) {
  if (name == "dirt") return dirt;
  if (name == "grass") return grass;
  if (name == "checker") return checker;
  if (name == "stripes") return stripes;
  if (name == "asphalt") return asphalt;
  if (name == "concrete") return concrete;
  if (name == "sand") return sand;
  if (name == "metal") return metal;
  if (name == "wood") return wood;
  if (name == "gravel") return gravel;
  if (name == "mud") return mud;
  // Becomes an empty function, which known and generate test for before any call.
  return nullptr;
}

constexpr const char* kCacheKind = "textures";

std::uint8_t byte(float f) { return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

bool ProceduralTexture::known(std::string_view name) { return shaderFor(name) != nullptr; }

std::vector<std::uint8_t> ProceduralTexture::generate(std::string_view name) {
  // Filling with 255 makes the alpha opaque, since the loop writes just the first three bytes of a
  // pixel.
  std::vector<std::uint8_t> px(static_cast<size_t>(N) * N * 4, 255);
  Shader shade = shaderFor(name);
  if (!shade) return px;
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Samples pixel centres, so u and v stay below 1 and checker's column index stops at 7.
      glm::vec3 c = shade((x + 0.5f) / N, (y + 0.5f) / N);
      std::uint8_t* p = &px[(static_cast<size_t>(y) * N + x) * 4];
      p[0] = byte(c.r);
      p[1] = byte(c.g);
      p[2] = byte(c.b);
    }
  return px;
}

std::vector<std::uint8_t> ProceduralTexture::made(std::string_view name) {
  const size_t bytes = static_cast<size_t>(N) * N * 4;
  if (!known(name)) return generate(name);
  // An entry of another length than 256 * 256 * 4 bytes is passed over and the pattern is made
  // again.
  if (std::optional<std::string> filed = BuildCache::find(kCacheKind, name); filed && filed->size() == bytes)
    return std::vector<std::uint8_t>(filed->begin(), filed->end());
  std::vector<std::uint8_t> px = generate(name);
  BuildCache::keep(kCacheKind, name, std::string_view(reinterpret_cast<const char*>(px.data()), px.size()));
  return px;
}

glm::vec3 ProceduralTexture::average(const std::vector<std::uint8_t>& px) {
  if (px.empty()) return glm::vec3(1.0f);
  glm::dvec3 sum(0.0);
  // Steps over whole RGBA pixels and skips alpha, so the length must be a multiple of 4.
  for (size_t i = 0; i < px.size(); i += 4) sum += glm::dvec3(px[i], px[i + 1], px[i + 2]);
  return glm::vec3(sum / (255.0 * static_cast<double>(px.size() / 4)));
}

}  // namespace hs
