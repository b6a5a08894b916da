/*
 * Maps a slot's list and numbered icons to files in the data folder and turns an icon file into a
 * sprite. Reading and writing go through DataFolder under names built from the variant, so two
 * variants stay apart only while their names differ. An icon passes through decodeIcon, which
 * reads it at once and decodes it on a worker, and then spriteOver, which wraps the finished
 * texture.
 */
#include "game/promo/CrossPromoCache.h"

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"

namespace {

// The decoded image copied into a texture without mip levels: an icon is drawn at one size.
std::shared_ptr<hs::Texture> decode(const std::string& bytes, int maxSide) {
  hs::Texture decoded(2, 2);  // the decoder gives it the image's size and format
  if (!decoded.loadImage(bytes, maxSide)) return nullptr;
  auto texture = std::make_shared<hs::Texture>(decoded.width(), decoded.height(), decoded.format(), false);
  texture->setPixels(decoded.pixels());
  return texture;
}

// A missing file counts as 0 bytes, and so does a failed size query: the error_code overload
// reports the failure in ec instead of throwing.
std::size_t sizeOf(std::string_view name) {
  std::error_code ec;
  std::string path = hs::DataFolder::exists(name) ? hs::DataFolder::path(name) : std::string();
  std::uintmax_t size = path.empty() ? 0 : std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<std::size_t>(size);
}

}  // namespace

std::string CrossPromoCache::settingsFilePath() const {
  return hs::Application::dataFolder() + "/" + variant_.descriptorFile;
}

std::string CrossPromoCache::iconFile(int index) const { return variant_.iconPrefix + std::to_string(index) + ".png"; }

bool CrossPromoCache::configFileExists() const { return hs::DataFolder::exists(variant_.descriptorFile); }
bool CrossPromoCache::iconExists(int index) const { return hs::DataFolder::exists(iconFile(index)); }

std::optional<std::string> CrossPromoCache::readDescriptor() const {
  return hs::DataFolder::read(variant_.descriptorFile);
}

bool CrossPromoCache::writeDescriptor(std::string_view text) const {
  return hs::DataFolder::write(variant_.descriptorFile, text);
}

bool CrossPromoCache::writeIcon(int index, std::string_view bytes) const {
  return hs::DataFolder::write(iconFile(index), bytes);
}

void CrossPromoCache::deleteIcon(int index) const { hs::DataFolder::remove(iconFile(index)); }

std::size_t CrossPromoCache::iconBytes(int index) const { return sizeOf(iconFile(index)); }

// With iconCount 3 and except 1 this adds the list, icon 0 and icon 2. The default of -1 matches
// no index, so nothing is left out.
std::size_t CrossPromoCache::bytesUsed(int iconCount, int except) const {
  std::size_t total = sizeOf(variant_.descriptorFile);
  for (int i = 0; i < iconCount; ++i)
    if (i != except) total += iconBytes(i);
  return total;
}

std::shared_ptr<const hs::Sprite> CrossPromoCache::spriteFor(int index, int maxSide) const {
  // get() blocks the caller until the worker has finished decoding.
  return spriteOver(decodeIcon(index, maxSide).get());
}

std::future<std::shared_ptr<hs::Texture>> CrossPromoCache::decodeIcon(int index, int maxSide) const {
  auto bytes = iconExists(index) ? hs::DataFolder::read(iconFile(index)) : std::nullopt;
  if (!bytes) {
    // A missing or unreadable icon gives a future that is ready with null, so callers handle it
    // like a failed decode.
    std::promise<std::shared_ptr<hs::Texture>> none;
    none.set_value(nullptr);
    return none.get_future();
  }
  // The worker owns its bytes and never touches the cache object. Destroying the last future of a
  // running std::async task waits for that task.
  return std::async(std::launch::async, [bytes = std::move(*bytes), maxSide] { return decode(bytes, maxSide); });
}

std::shared_ptr<const hs::Sprite> CrossPromoCache::spriteOver(std::shared_ptr<hs::Texture> texture) {
  if (!texture) return nullptr;
  glm::vec4 whole(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return hs::Sprite::create(std::move(texture), whole, glm::vec2(0.5f), kPixelsPerUnit);
}
