/*
 * A process-wide map from names to shared sprites, changed by add, remove and clear and read by
 * find.
 */
#include "engine/platform/SpriteRegistry.h"

#include <map>

namespace hs {
namespace {

std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& sprites() {
  static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> all;
  return all;
}

}  // namespace

void SpriteRegistry::add(const std::string& name, std::shared_ptr<const Sprite> sprite) {
  // Adding a null sprite removes the name, so find never meets a stored null.
  if (sprite) sprites()[name] = std::move(sprite);
  else sprites().erase(name);
}

std::shared_ptr<const Sprite> SpriteRegistry::find(const std::string& name) {
  auto found = sprites().find(name);
  // The caller shares ownership, so the sprite outlives its removal from the map.
  return found == sprites().end() ? nullptr : found->second;
}

bool SpriteRegistry::remove(const std::string& name) { return sprites().erase(name) > 0; }
size_t SpriteRegistry::size() { return sprites().size(); }
void SpriteRegistry::clear() { sprites().clear(); }

}  // namespace hs
