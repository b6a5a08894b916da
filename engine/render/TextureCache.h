#pragma once
#include <map>
#include <string>

#include "engine/render/Gl.h"

namespace hs {

// GL textures of the procedural patterns, made on first use. An empty or
// unknown name gets plain white (the unknown one logged once).
class TextureCache {
public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  GLuint get(const std::string& name);

private:
  GLuint upload(const std::string& name);
  std::map<std::string, GLuint> textures_;
  GLuint white_ = 0;
};

}  // namespace hs
