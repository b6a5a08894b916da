#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/platform/Sprite.h"

namespace hs {

// Sprites made while the game runs (downloaded icons), by the name an
// Image's `sprite` field carries. The renderer looks names up here.
class SpriteRegistry {
public:
  // Replaces a sprite of the same name.
  static void add(const std::string& name, std::shared_ptr<const Sprite> sprite);
  static std::shared_ptr<const Sprite> find(const std::string& name);
  static bool remove(const std::string& name);
  static size_t size();
  static void clear();
};

}  // namespace hs
