#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace hs {

// PNG decoding built inside the project (stb_image, PNG only), so the
// sanitizers and the fuzz targets see the decoder's code as well as ours.
struct PngHeader {
  int width = 0;
  int height = 0;
};

// The image size from the header chunk alone: nothing is decoded or allocated.
std::optional<PngHeader> readPngHeader(std::string_view bytes);

// Channels the image has (1 to 4) as the decoder would report them; 0 when
// it does not read.
int pngChannels(std::string_view bytes);

// Decoded pixels with `channels` bytes each, rows from the top; nullopt when
// the image is broken or its size differs from `expected`.
std::optional<std::vector<std::uint8_t>> decodePng(std::string_view bytes, int channels, PngHeader expected);

}  // namespace hs
