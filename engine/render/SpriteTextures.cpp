/*
 * Keeps one GL texture per live source texture, keyed by address. get uploads on first use and
 * returns the stored id afterwards, while sweep drops entries whose source has expired. The weak
 * pointers leave the sources' lifetime to others, and the destructor needs the GL context still
 * current.
 */
#include "engine/render/SpriteTextures.h"

#include "engine/platform/Texture.h"

namespace hs {
namespace {

GLuint upload(const Texture& t) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  bool rgba = t.format() == TextureFormat::RGBA32;
  // RGB rows of odd widths are not 4-byte aligned.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_RGB8, t.width(), t.height(), 0, rgba ? GL_RGBA : GL_RGB,
               GL_UNSIGNED_BYTE, t.pixels().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (t.mipChain()) glGenerateMipmap(GL_TEXTURE_2D);
  // A mipmap filter on a texture without mip levels would make it incomplete, so the filter
  // follows mipChain.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.mipChain() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

SpriteTextures::~SpriteTextures() {
  for (auto& [key, u] : uploads_) glDeleteTextures(1, &u.id);
}

GLuint SpriteTextures::get(const std::shared_ptr<const Texture>& texture) {
  if (!texture || texture->pixels().empty()) return 0;
  auto it = uploads_.find(texture.get());
  // An expired source locks to null and cannot equal the live texture, so an entry left at a
  // reused address is replaced.
  if (it != uploads_.end() && it->second.source.lock() == texture) return it->second.id;
  if (it != uploads_.end()) glDeleteTextures(1, &it->second.id);
  GLuint id = upload(*texture);
  uploads_[texture.get()] = Upload{texture, id};
  return id;
}

void SpriteTextures::sweep() {
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      // erase invalidates this iterator, so the loop goes on from the one it returns.
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace hs
