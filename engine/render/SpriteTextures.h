#pragma once
#include <map>
#include <memory>

#include "engine/render/Gl.h"

namespace hs {

class Texture;

// GL copies of the textures behind registered sprites (downloaded icons),
// uploaded the first time one is drawn. A copy whose texture has gone is
// deleted at the next frame's sweep, so a refreshed icon never shows the old
// pixels through a reused address.
class SpriteTextures {
public:
  SpriteTextures() = default;
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;
  ~SpriteTextures();

  GLuint get(const std::shared_ptr<const Texture>& texture);
  // Deletes the copies of textures nobody holds any more.
  void sweep();
  size_t size() const { return uploads_.size(); }

private:
  struct Upload {
    std::weak_ptr<const Texture> source;
    GLuint id = 0;
  };
  std::map<const Texture*, Upload> uploads_;
};

}  // namespace hs
