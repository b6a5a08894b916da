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
  // The mean colour of the pattern (white for an unknown name): how the
  // surface reads from far away.
  static glm::vec3 average(std::string_view name);
};

}  // namespace hs
