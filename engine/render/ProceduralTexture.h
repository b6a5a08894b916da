#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace hs {

// Surface patterns made from code, by the names materials use ("dirt",
// "grass", "checker", "stripes", "asphalt", "concrete", "sand", "metal",
// "wood", "gravel", "mud"). Each tiles seamlessly and is mostly a brightness pattern around
// white, so the material colour decides the hue.
class ProceduralTexture {
public:
  static constexpr int kSize = 256;

  static bool known(std::string_view name);
  // kSize x kSize RGBA8 pixels, rows top to bottom; plain white for an unknown name.
  static std::vector<std::uint8_t> generate(std::string_view name);
  // generate's pixels as a start made or read them: filed in the data folder
  // (BuildCache, kind "textures") by the first start that made them.
  static std::vector<std::uint8_t> made(std::string_view name);
  // The mean colour of a pattern's pixels: how the surface reads from far away.
  static glm::vec3 average(const std::vector<std::uint8_t>& pixels);
};

}  // namespace hs
