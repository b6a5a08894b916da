#include "engine/platform/PngDecode.h"

#include <cstring>
#include <memory>
#include <string>

// The implementation is private to this file (static), so it neither clashes
// with nor depends on the copy in the shared stb library.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace hs {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kChunkOverhead = 12;  // length, type, CRC

std::uint32_t bigEndian(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

const unsigned char* bytesOf(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

bool hasSignature(std::string_view bytes) {
  return bytes.size() > sizeof(kSignature) && std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) == 0;
}

// The bytes as the decoder gets them, or nullopt for a file whose chunks do
// not fit in it: stb would first grow its buffer to a chunk's declared length
// (up to 2 GB for a 100-byte file). Empty image-data chunks are dropped: stb
// copies one with memcpy into a buffer it has not allocated yet (a null
// destination, undefined even for zero bytes), and they carry nothing.
std::optional<std::string> checkedChunks(std::string_view bytes) {
  std::string out(bytes.substr(0, sizeof(kSignature)));
  size_t at = sizeof(kSignature);
  while (at < bytes.size()) {
    if (bytes.size() - at < kChunkOverhead) return std::nullopt;
    std::uint32_t length = bigEndian(bytesOf(bytes) + at);
    if (length > bytes.size() - at - kChunkOverhead) return std::nullopt;
    std::string_view type = bytes.substr(at + 4, 4);
    if (!(length == 0 && type == "IDAT")) out.append(bytes.substr(at, length + kChunkOverhead));
    at += length + kChunkOverhead;
    if (type == "IEND") break;  // what follows the end is not read
  }
  return out;
}

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

bool fitsInt(std::string_view bytes) { return bytes.size() <= static_cast<size_t>(INT32_MAX); }

}  // namespace

std::optional<PngHeader> readPngHeader(std::string_view bytes) {
  // Signature, then the header chunk: length 13, "IHDR", width, height, ...
  if (!hasSignature(bytes) || bytes.size() < 8 + 8 + 13 + 4) return std::nullopt;
  const unsigned char* p = bytesOf(bytes) + 8;
  if (bigEndian(p) != 13 || std::memcmp(p + 4, "IHDR", 4) != 0) return std::nullopt;
  std::uint32_t w = bigEndian(p + 8), h = bigEndian(p + 12);
  if (w < 1 || h < 1 || w > INT32_MAX || h > INT32_MAX) return std::nullopt;
  return PngHeader{static_cast<int>(w), static_cast<int>(h)};
}

// The file's chunks are checked and copied once, for both the look at its
// channels and the decode.
std::optional<PngPixels> decodePng(std::string_view bytes, PngHeader expected, int (*channelsFor)(int imageChannels)) {
  if (!hasSignature(bytes) || !fitsInt(bytes)) return std::nullopt;
  std::optional<std::string> clean = checkedChunks(bytes);
  if (!clean) return std::nullopt;
  const int size = static_cast<int>(clean->size());
  int w = 0, h = 0, imageChannels = 0;
  if (!stbi_info_from_memory(bytesOf(*clean), size, &w, &h, &imageChannels)) return std::nullopt;
  const int channels = channelsFor(imageChannels);
  if (channels < 1 || channels > 4) return std::nullopt;
  int ignored = 0;
  std::unique_ptr<stbi_uc, StbFree> decoded(stbi_load_from_memory(bytesOf(*clean), size, &w, &h, &ignored, channels));
  if (!decoded || w != expected.width || h != expected.height) return std::nullopt;
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels);
  return PngPixels{channels, std::vector<std::uint8_t>(decoded.get(), decoded.get() + count)};
}

}  // namespace hs
