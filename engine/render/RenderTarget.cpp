/*
 * Owns an offscreen framebuffer with a colour texture and a depth and stencil buffer, and copies
 * its colour to another framebuffer or into memory. resize must run before the target is used,
 * since a new one holds no GL objects. These methods change the framebuffer binding and do not put
 * the old one back, so callers bind what they need next.
 */
#include "engine/render/RenderTarget.h"

#include <cstring>
#include <stdexcept>

namespace hs {

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names let release run again without deleting twice, and make the next resize allocate.
  fbo_ = colour_ = depth_ = 0;
}

void RenderTarget::resize(glm::ivec2 size) {
  // A window shrunk to nothing still gets a 1 x 1 target.
  size = glm::max(size, glm::ivec2(1));
  if (size == size_ && fbo_) return;
  release();
  size_ = size;
  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and this texture has a single level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the GL driver refused an offscreen framebuffer");
}

void RenderTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // The viewport is not part of a framebuffer's state, so it has to follow each bind.
  glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::blitTo(GLuint dest, glm::ivec2 destSize, bool smooth) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dest);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, destSize.x, destSize.y, GL_COLOR_BUFFER_BIT,
                    smooth ? GL_LINEAR : GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, dest);
}

Picture RenderTarget::read(GLuint framebuffer, glm::ivec2 size) {
  Picture p;
  p.width = size.x;
  p.height = size.y;
  // RGBA bytes are the one read-back every GL and GLES context must offer.
  std::vector<std::uint8_t> bottomUp(static_cast<size_t>(size.x) * size.y * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  if (framebuffer == 0) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL rows start at the bottom; pictures start at the top like the window.
  p.rgb.resize(static_cast<size_t>(size.x) * size.y * 3);
  for (int y = 0; y < size.y; ++y) {
    // Picture row 0 comes from the last GL row: with 3 rows, y = 0 reads row 2.
    const std::uint8_t* from = &bottomUp[static_cast<size_t>(size.y - 1 - y) * size.x * 4];
    std::uint8_t* to = &p.rgb[static_cast<size_t>(y) * size.x * 3];
    // Steps 4 bytes in and 3 out, which drops the alpha.
    for (int x = 0; x < size.x; ++x, from += 4, to += 3) std::memcpy(to, from, 3);
  }
  return p;
}

}  // namespace hs
