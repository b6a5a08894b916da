/*
 * Looks up pixels in a tightly packed RGB picture and saves it as a PNG by way of a temporary
 * file.
 */
#include "engine/render/Picture.h"

#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace hs {

glm::ivec3 Picture::at(int x, int y) const {
  if (empty()) return glm::ivec3(0);
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  // Rows lie end to end: in a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
  const std::uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
  return {p[0], p[1], p[2]};
}

bool Picture::savePng(const std::string& path, std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (empty() || rgb.size() != static_cast<size_t>(width) * height * 3) return fail("no picture to save");
  // The process id keeps two processes saving to one path off each other's temporary file.
  std::string temp = path + ".tmp" + std::to_string(getpid());
  if (!stbi_write_png(temp.c_str(), width, height, 3, rgb.data(), width * 3)) {
    std::filesystem::remove(temp);
    return fail("cannot write " + path);
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp);
    return fail("cannot write " + path + ": " + ec.message());
  }
  return true;
}

}  // namespace hs
