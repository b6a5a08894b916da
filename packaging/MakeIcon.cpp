// make_icon FILE [SIZE]: draws the game's icon (a yellow digger on a site
// under the sky, in a rounded square) and saves it as a PNG. Shapes are
// distance functions, so every size is drawn smooth.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Colour {
  float r, g, b;
};

struct Vec {
  float x, y;
};

Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
float length(Vec a) { return std::sqrt(dot(a, a)); }

// Distance to a box of half size `half` round `centre` with corners rounded by `radius`.
float roundBox(Vec p, Vec centre, Vec half, float radius) {
  Vec q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
  Vec outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Distance to a thick line from a to b.
float stroke(Vec p, Vec a, Vec b, float width) {
  Vec pa = p - a, ba = b - a;
  float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
  return length({pa.x - ba.x * h, pa.y - ba.y * h}) - width / 2;
}

float circle(Vec p, Vec centre, float radius) { return length(p - centre) - radius; }

class Canvas {
public:
  explicit Canvas(int size) : size_(size), pixels_(size * size * 4, 0) {}

  // Paints where `distance` (in icon units, 0..1 across) is below zero, with
  // one pixel of soft edge.
  template <class Shape>
  void fill(const Colour& c, Shape distance, float opacity = 1.0f) {
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        Vec p{(x + 0.5f) / size_, (y + 0.5f) / size_};
        float cover = std::clamp(0.5f - distance(p) * size_, 0.0f, 1.0f) * opacity;
        if (cover > 0.0f) blend(x, y, c, cover);
      }
  }

  bool save(const std::string& file) const {
    return stbi_write_png(file.c_str(), size_, size_, 4, pixels_.data(), size_ * 4) != 0;
  }

private:
  void blend(int x, int y, const Colour& c, float a) {
    uint8_t* px = &pixels_[(y * size_ + x) * 4];
    float old = px[3] / 255.0f, out = a + old * (1 - a);
    const float in[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
      px[i] = static_cast<uint8_t>(std::lround((in[i] * a + px[i] / 255.0f * old * (1 - a)) / out * 255));
    px[3] = static_cast<uint8_t>(std::lround(out * 255));
  }

  int size_;
  std::vector<uint8_t> pixels_;
};

void drawIcon(Canvas& icon) {
  const Colour sky{0.42f, 0.68f, 0.90f}, ground{0.55f, 0.42f, 0.28f}, steel{0.18f, 0.19f, 0.21f};
  const Colour yellow{0.98f, 0.74f, 0.10f}, glass{0.80f, 0.92f, 0.98f}, shade{0.85f, 0.56f, 0.05f};
  auto tile = [](Vec p) { return roundBox(p, {0.5f, 0.5f}, {0.46f, 0.46f}, 0.12f); };
  icon.fill(sky, tile);
  icon.fill(ground, [&](Vec p) { return std::max(tile(p), 0.70f - p.y); });
  // The tracks, with their wheels.
  icon.fill(steel, [](Vec p) { return roundBox(p, {0.40f, 0.70f}, {0.24f, 0.06f}, 0.06f); });
  for (float x : {0.22f, 0.34f, 0.46f, 0.58f})
    icon.fill(
        glass,
        [x](Vec p) {
          return circle(p, {x, 0.70f}, 0.025f);
        },
        0.6f);
  // The body and the cab.
  icon.fill(yellow, [](Vec p) { return roundBox(p, {0.38f, 0.56f}, {0.20f, 0.07f}, 0.02f); });
  icon.fill(yellow, [](Vec p) { return roundBox(p, {0.28f, 0.43f}, {0.09f, 0.09f}, 0.02f); });
  icon.fill(glass, [](Vec p) { return roundBox(p, {0.29f, 0.42f}, {0.055f, 0.055f}, 0.01f); });
  // The boom up and out, the stick down, the bucket at its end.
  icon.fill(shade, [](Vec p) { return stroke(p, {0.48f, 0.52f}, {0.66f, 0.26f}, 0.055f); });
  icon.fill(shade, [](Vec p) { return stroke(p, {0.66f, 0.26f}, {0.80f, 0.52f}, 0.045f); });
  icon.fill(steel, [](Vec p) {
    float scoop = circle(p, {0.80f, 0.58f}, 0.075f);
    return std::max(scoop, -(p.x - 0.78f));  // the open half faces the machine
  });
  icon.fill(steel, [](Vec p) { return circle(p, {0.66f, 0.26f}, 0.03f); });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: make_icon FILE [SIZE]\n";
    return 2;
  }
  int size = argc == 3 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 1024) {
    std::cerr << "make_icon: SIZE is 16 to 1024\n";
    return 2;
  }
  Canvas icon(size);
  drawIcon(icon);
  if (!icon.save(argv[1])) {
    std::cerr << "make_icon: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
