/*
 * Builds a sprite only from a texture, a non-empty rectangle inside it and a positive scale.
 */
#include "engine/platform/Sprite.h"

namespace hs {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<const Texture> texture, glm::vec4 rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
  // Written as a negated comparison so that NaN is refused too.
  if (!texture || !(pixelsPerUnit > 0.0f)) return nullptr;
  bool inside = rect.x >= 0 && rect.y >= 0 && rect.z > 0 && rect.w > 0 && rect.x + rect.z <= texture->width() &&
                rect.y + rect.w <= texture->height();
  if (!inside) return nullptr;
  return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot, pixelsPerUnit));
}

}  // namespace hs
