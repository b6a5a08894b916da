// Icon bytes as a download or the cache gives them, through the decoder the
// promotion slots use, at the icon limit and at twice it.
#include "engine/platform/PngDecode.h"
#include "engine/platform/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (int maxSide : {512, 1024}) {
    hs::Texture texture(2, 2);
    if (texture.loadImage(bytes, maxSide) &&
        texture.pixels().size() !=
            size_t(texture.width()) * texture.height() * hs::Texture::bytesPerPixel(texture.format()))
      __builtin_trap();
  }
  return 0;
}
