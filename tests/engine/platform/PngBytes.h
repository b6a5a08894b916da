/*
 * Makes PNG files in memory for tests by filling a pixel buffer with one colour and collecting
 * stb's encoded output in a string, without touching the disk.
 */
#pragma once
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hs::test {

struct Rgba {
  std::uint8_t r, g, b, a;
};

// A real PNG of one colour, encoded by stb: width × height, 3 or 4 channels.
inline std::string pngBytes(int width, int height, Rgba color, int channels = 4) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) {
    const std::uint8_t all[4] = {color.r, color.g, color.b, color.a};
    // With 3 channels the copy stops before alpha, so the image carries none.
    pixels.insert(pixels.end(), all, all + channels);
  }
  std::string out;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  stbi_write_png_to_func(append, &out, width, height, channels, pixels.data(), width * channels);
  return out;
}

}  // namespace hs::test
