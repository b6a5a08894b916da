#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/platform/Texture.h"

namespace hs {

// A drawable part of a texture: a pixel rectangle of it (x, y from the top
// left, width, height), the pivot it is placed by (0..1 of the rectangle;
// 0.5, 0.5 is its centre) and how many texture pixels make one world unit.
class Sprite {
public:
  // nullptr when the texture is missing, the rectangle leaves the texture or
  // pixelsPerUnit is not positive.
  static std::shared_ptr<Sprite> create(std::shared_ptr<const Texture> texture, glm::vec4 rect, glm::vec2 pivot,
                                        float pixelsPerUnit);

  const Texture& texture() const { return *texture_; }
  std::shared_ptr<const Texture> sharedTexture() const { return texture_; }
  glm::vec4 rect() const { return rect_; }
  glm::vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units.
  glm::vec2 size() const { return glm::vec2(rect_.z, rect_.w) / pixelsPerUnit_; }

private:
  Sprite(std::shared_ptr<const Texture> texture, glm::vec4 rect, glm::vec2 pivot, float pixelsPerUnit)
      : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

  std::shared_ptr<const Texture> texture_;
  glm::vec4 rect_;
  glm::vec2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace hs
