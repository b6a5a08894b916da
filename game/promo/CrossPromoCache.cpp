#include "game/promo/CrossPromoCache.h"

#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Texture.h"

std::string CrossPromoCache::settingsFilePath() const {
  return hs::Application::dataFolder() + "/" + variant_.descriptorFile;
}

std::string CrossPromoCache::iconFile(int index) const {
  return variant_.iconPrefix + std::to_string(index) + ".png";
}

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

std::shared_ptr<const hs::Sprite> CrossPromoCache::spriteFor(int index) const {
  auto bytes = iconExists(index) ? hs::DataFolder::read(iconFile(index)) : std::nullopt;
  if (!bytes) return nullptr;
  hs::Texture decoded(2, 2);  // the decoder gives it the image's size and format
  if (!decoded.loadImage(*bytes)) return nullptr;
  // A copy without mip levels: an icon is drawn at one size.
  auto texture = std::make_shared<hs::Texture>(decoded.width(), decoded.height(), decoded.format(), false);
  texture->setPixels(decoded.pixels());
  glm::vec4 whole(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return hs::Sprite::create(std::move(texture), whole, glm::vec2(0.5f), kPixelsPerUnit);
}
