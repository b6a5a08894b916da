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

// A decoded image: `channels` bytes a pixel, rows from the top.
struct PngPixels {
  int channels = 0;
  std::vector<std::uint8_t> pixels;
};

// Decodes the image with as many channels as `channelsFor` asks given the
// channels the image has (1 to 4, as the decoder reports them); nullopt when
// the image is broken or its size differs from `expected`.
std::optional<PngPixels> decodePng(std::string_view bytes, PngHeader expected, int (*channelsFor)(int imageChannels));

}  // namespace hs
