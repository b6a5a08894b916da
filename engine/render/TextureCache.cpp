/*
 * Makes a GL texture for a pattern name on first request and keeps it until the cache is
 * destroyed. A miss in get() goes through upload(), which also records the mean colour, so
 * average() calls get() first and then reads the stored value. GL calls run in both directions, so
 * a current context is needed for lookups and for destruction.
 */
#include "engine/render/TextureCache.h"

#include "engine/platform/Log.h"
#include "engine/render/ProceduralTexture.h"

namespace hs {

TextureCache::~TextureCache() {
  for (auto& [name, id] : textures_) glDeleteTextures(1, &id);
  if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureCache::upload(const std::string& name) {
  std::vector<std::uint8_t> px = ProceduralTexture::made(name);
  averages_[name] = ProceduralTexture::average(px);
  GLuint id = 0;
  glGenTextures(1, &id);
  // The new texture stays bound on return, so a first get() changes the active unit's binding.
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ProceduralTexture::kSize, ProceduralTexture::kSize, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, px.data());
  // The minifying filter reads mip levels; without them the texture would be incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  // Bilinear within the nearest mip level: half the texel reads of trilinear,
  // which software rasterisers feel; the grain hides the level steps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

GLuint TextureCache::get(const std::string& name) {
  if (name.empty() || !ProceduralTexture::known(name)) {
    if (!white_) white_ = upload("");
    if (!name.empty() && !textures_.count(name)) {
      Log::error("Unknown texture '" + name + "'; drawing it plain");
      // Storing a texture under the unknown name is what keeps the error from being logged again.
      textures_[name] = upload("");
    }
    return name.empty() ? white_ : textures_[name];
  }
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  return textures_[name] = upload(name);
}

glm::vec3 TextureCache::average(const std::string& name) {
  if (name.empty() || !ProceduralTexture::known(name)) return glm::vec3(1.0f);
  get(name);
  return averages_[name];
}

}  // namespace hs
