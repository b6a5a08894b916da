#pragma once
#include <glm/glm.hpp>

#include "engine/render/Gl.h"
#include "engine/render/Picture.h"

namespace hs {

// An offscreen colour + depth framebuffer: the 3D world is drawn into one at
// a reduced render scale, then stretched over the window.
class RenderTarget {
public:
  RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  ~RenderTarget();

  // Reallocates only when the size changes.
  void resize(glm::ivec2 size);
  glm::ivec2 size() const { return size_; }
  void bind() const;
  GLuint framebuffer() const { return fbo_; }
  GLuint colourTexture() const { return colour_; }
  // Scales this target's colour into `dest` (0: the window) of `destSize`.
  void blitTo(GLuint dest, glm::ivec2 destSize, bool smooth) const;
  Picture read() const { return read(fbo_, size_); }
  // The colour of any framebuffer (0: the window's back buffer, before the swap).
  static Picture read(GLuint framebuffer, glm::ivec2 size);

private:
  void release();
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
};

}  // namespace hs
