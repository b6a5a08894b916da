#pragma once
#include <cstddef>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Sprite.h"
#include "engine/platform/Texture.h"
#include "game/promo/CrossPromoVariant.h"

// One slot class's cache in the data folder: the list exactly as downloaded
// and icon i under the variant's icon prefix + i + ".png".
class CrossPromoCache {
public:
  static constexpr float kPixelsPerUnit = 40.0f;

  explicit CrossPromoCache(const CrossPromoVariant& variant) : variant_(variant) {}

  // The list's path as the log shows it: data folder, separator, file name.
  std::string settingsFilePath() const;
  std::string iconFile(int index) const;
  bool configFileExists() const;
  bool iconExists(int index) const;

  std::optional<std::string> readDescriptor() const;
  bool writeDescriptor(std::string_view text) const;
  bool writeIcon(int index, std::string_view bytes) const;
  void deleteIcon(int index) const;
  // Bytes on disk of icon i (0 when absent); of the list and icons
  // 0 … iconCount-1 together, leaving out icon `except`.
  std::size_t iconBytes(int index) const;
  std::size_t bytesUsed(int iconCount, int except = -1) const;

  // Icon i as a sprite: the PNG decoded into a texture, its pixels copied
  // into a texture of the same size and format without mip levels, and a
  // sprite over all of it, pivot at the centre, 40 pixels a unit. nullptr
  // when the icon is not cached, does not decode or has a side over `maxSide`.
  std::shared_ptr<const hs::Sprite> spriteFor(int index, int maxSide = hs::Texture::kMaxSide) const;
  // The same in two halves, so decoding never holds up a frame: the file is
  // read now and decoded on a worker thread; the sprite is made once it is ready.
  std::future<std::shared_ptr<hs::Texture>> decodeIcon(int index, int maxSide) const;
  static std::shared_ptr<const hs::Sprite> spriteOver(std::shared_ptr<hs::Texture> texture);

private:
  const CrossPromoVariant& variant_;
};
