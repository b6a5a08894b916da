#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/render/Gl.h"

namespace hs {

// GL textures of the procedural patterns, made (or read from the data
// folder's cache) on first use. An empty or
// unknown name gets plain white (the unknown one logged once).
class TextureCache {
public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  GLuint get(const std::string& name);
  // The mean colour of the pattern (white for none or an unknown name), from
  // the pixels its texture was made of.
  glm::vec3 average(const std::string& name);

private:
  GLuint upload(const std::string& name);
  std::map<std::string, GLuint> textures_;
  std::map<std::string, glm::vec3> averages_;
  GLuint white_ = 0;
};

}  // namespace hs
