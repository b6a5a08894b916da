#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace hs {

enum class TextureFormat { RGB24, RGBA32 };

// Pixels in memory for the renderer to upload: rows from the top, tightly
// packed, 3 or 4 bytes a pixel. mipChain tells the renderer whether to build
// mip levels when it uploads.
class Texture {
public:
  // Largest side an image may have: an icon is small, and a hostile header
  // must not make us allocate gigabytes.
  static constexpr int kMaxSide = 4096;

  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool mipChain() const { return mipChain_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  static int bytesPerPixel(TextureFormat format) { return format == TextureFormat::RGBA32 ? 4 : 3; }

  // Decodes PNG bytes into this texture, which takes the image's size and
  // becomes RGBA32 (an image with alpha) or RGB24. Other formats, broken
  // images and ones with a side over `maxSide` (read from the header, before
  // decoding) leave the texture as it was and return false.
  bool loadImage(std::string_view bytes, int maxSide = kMaxSide);
  // False unless `pixels` has exactly width × height × bytesPerPixel bytes.
  bool setPixels(std::vector<std::uint8_t> pixels);

private:
  int width_;
  int height_;
  TextureFormat format_;
  bool mipChain_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace hs
