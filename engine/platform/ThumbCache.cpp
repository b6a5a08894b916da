/*
 * Turns picture files in the data folder into sprites. A key is hashed into a file name inside a
 * folder named after the running program's stamp; the file is read, decoded and registered twice,
 * in colour and in grey. Nothing is registered unless decoding succeeds, so a caller that gets
 * anything but Loaded has no new sprite to show.
 */
#include "engine/platform/ThumbCache.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/platform/Application.h"
#include "engine/platform/BuildStamp.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SpriteRegistry.h"

namespace hs::ThumbCache {
namespace {

constexpr int kMaxSide = 1024;  // far above a thumbnail; a larger file is not ours

std::string folderOfThisBuild() { return "thumbs/" + BuildStamp::hex(BuildStamp::hash(BuildStamp::program())); }

// Grey by the eye's weights, a little darker, so a locked picture reads as out of reach.
std::shared_ptr<Texture> greyCopy(const Texture& colour) {
  auto grey = std::make_shared<Texture>(colour.width(), colour.height(), colour.format(), colour.mipChain());
  std::vector<std::uint8_t> pixels = colour.pixels();
  const size_t step = static_cast<size_t>(Texture::bytesPerPixel(colour.format()));
  // Steps by whole pixels and writes only the first three bytes, so an alpha byte keeps its value.
  // Pure red (255, 0, 0) gives y = 76.2 and is stored as 60 in all three.
  for (size_t i = 0; i + 2 < pixels.size(); i += step) {
    float y = 0.299f * pixels[i] + 0.587f * pixels[i + 1] + 0.114f * pixels[i + 2];
    auto v = static_cast<std::uint8_t>(0.8f * y);
    pixels[i] = pixels[i + 1] = pixels[i + 2] = v;
  }
  grey->setPixels(std::move(pixels));
  return grey;
}

void addSprite(const std::string& name, std::shared_ptr<const Texture> texture) {
  glm::vec4 rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  SpriteRegistry::add(name, Sprite::create(std::move(texture), rect, glm::vec2(0.5f), 100.0f));
}

}  // namespace

std::string fileFor(const std::string& key) {
  // Without a data folder or a program stamp there is no name, which load() reports as Missing.
  if (Application::dataFolder().empty() || BuildStamp::program().empty()) return "";
  return folderOfThisBuild() + "/" + BuildStamp::hex(BuildStamp::hash(key)) + ".png";
}

Found load(const std::string& key, const std::string& sprite) {
  std::string name = fileFor(key);
  std::optional<std::string> bytes = name.empty() ? std::nullopt : DataFolder::read(name);
  if (!bytes) return Found::Missing;
  auto colour = std::make_shared<Texture>(2, 2);  // the decoder gives it the image's size
  if (!colour->loadImage(*bytes, kMaxSide)) {
    Log::error("ThumbCache: " + name + " is damaged; it is made again");
    DataFolder::remove(name);
    return Found::Damaged;
  }
  // The grey copy is made first because the next line moves the colour texture away.
  addSprite(greyed(sprite), greyCopy(*colour));
  addSprite(sprite, std::move(colour));
  return Found::Loaded;
}

std::string greyed(const std::string& sprite) { return sprite + ".grey"; }

void dropOtherBuilds() {
  std::string mine = DataFolder::path(folderOfThisBuild()), all = DataFolder::path("thumbs");
  if (all.empty()) return;
  // With an error code, a folder that can't be opened yields an empty loop instead of an
  // exception.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(all, ec))
    if (e.is_directory(ec) && e.path() != std::filesystem::path(mine) && e.path().filename() != "run")
      std::filesystem::remove_all(e.path(), ec);
}

}  // namespace hs::ThumbCache
