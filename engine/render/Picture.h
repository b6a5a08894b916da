#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace hs {

// A rendered frame in memory: RGB bytes, rows from the top of the screen.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at window coordinates (origin top left), clamped into the picture.
  glm::ivec3 at(int x, int y) const;

  // Writes a PNG to a temporary name beside `path`, then renames it, so a
  // reader never sees half a file. False with `error` set on failure.
  bool savePng(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace hs
