#include "engine/platform/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace hs {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isPng(std::string_view bytes) {
  return bytes.size() > sizeof(kPngSignature) && std::memcmp(bytes.data(), kPngSignature, sizeof(kPngSignature)) == 0;
}

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

size_t byteCount(int width, int height, TextureFormat format) {
  return static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(Texture::bytesPerPixel(format));
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::clamp(width, 1, kMaxSide)),
      height_(std::clamp(height, 1, kMaxSide)),
      format_(format),
      mipChain_(mipChain),
      pixels_(byteCount(width_, height_, format_), 0) {}

bool Texture::loadImage(std::string_view bytes) {
  // stb reads many formats; only PNG is asked of us, so no other decoder sees outside bytes.
  if (!isPng(bytes) || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // The header alone tells the size, before anything is allocated.
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return false;
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  TextureFormat format = channels == 2 || channels == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
  int wanted = bytesPerPixel(format);
  int w = 0, h = 0, ignored = 0;
  std::unique_ptr<stbi_uc, StbFree> decoded(stbi_load_from_memory(data, length, &w, &h, &ignored, wanted));
  if (!decoded || w != width || h != height) return false;
  width_ = w;
  height_ = h;
  format_ = format;
  pixels_.assign(decoded.get(), decoded.get() + byteCount(w, h, format));
  return true;
}

bool Texture::setPixels(std::vector<std::uint8_t> pixels) {
  if (pixels.size() != byteCount(width_, height_, format_)) return false;
  pixels_ = std::move(pixels);
  return true;
}

}  // namespace hs
