/*
 * Holds pixel data whose length matches the current size and format. The constructor starts with
 * zeroed pixels, loadImage replaces size, format and pixels together, and setPixels replaces the
 * pixels alone.
 */
#include "engine/platform/Texture.h"

#include <algorithm>

#include "engine/platform/PngDecode.h"

namespace hs {
namespace {

size_t byteCount(int width, int height, TextureFormat format) {
  return static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(Texture::bytesPerPixel(format));
}

}  // namespace

// Sides are clamped to 1..kMaxSide, and the buffer is sized from the clamped members, which are
// initialised before it.
Texture::Texture(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::clamp(width, 1, kMaxSide)),
      height_(std::clamp(height, 1, kMaxSide)),
      format_(format),
      mipChain_(mipChain),
      pixels_(byteCount(width_, height_, format_), 0) {}

bool Texture::loadImage(std::string_view bytes, int maxSide) {
  // The header alone tells the size, before anything is allocated or decoded.
  std::optional<PngHeader> header = readPngHeader(bytes);
  // A caller can lower the limit but not raise it above kMaxSide.
  maxSide = std::min(maxSide, kMaxSide);
  if (!header || header->width > maxSide || header->height > maxSide) return false;
  // Grey and colour images become RGB, those with alpha RGBA.
  auto decoded = decodePng(bytes, *header, [](int channels) { return channels == 2 || channels == 4 ? 4 : 3; });
  if (!decoded) return false;
  // Nothing is changed before decoding has succeeded, so a failure keeps the old image.
  width_ = header->width;
  height_ = header->height;
  format_ = decoded->channels == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
  pixels_ = std::move(decoded->pixels);
  return true;
}

bool Texture::setPixels(std::vector<std::uint8_t> pixels) {
  // A 2 by 2 RGB24 texture takes exactly 12 bytes.
  if (pixels.size() != byteCount(width_, height_, format_)) return false;
  pixels_ = std::move(pixels);
  return true;
}

}  // namespace hs
