#pragma once
#include "engine/render/Gl.h"

namespace hs {

// The sun's depth texture, sampled with hardware depth comparison.
class ShadowMap {
public:
  ShadowMap() = default;
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;
  ~ShadowMap();

  // Size 0 frees the map (quality without shadows).
  void resize(int size);
  int size() const { return size_; }
  void bindForWriting() const;
  GLuint texture() const { return depth_; }

private:
  void release();
  GLuint fbo_ = 0, depth_ = 0;
  int size_ = 0;
};

}  // namespace hs
