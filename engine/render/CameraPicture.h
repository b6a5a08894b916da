#pragma once
#include <glm/glm.hpp>

#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"

namespace hs {

// A picture a camera draws for the UI (the site map), kept from frame to
// frame. Each redraw pays for every mesh the camera sees, which on a software
// rasteriser is the whole level again; so the picture is redrawn one band of
// rows a frame, in turn, and whole only when what it looks through changes
// (another camera or scene, a new size, the camera moved). What moves in the
// picture is at most a few frames old; the markers over it are widgets and
// move every frame.
class CameraPicture {
public:
  static constexpr int kBands = 8;

  // What the picture is drawn through.
  struct Look {
    const void* camera = nullptr;
    long scene = 0;  // SceneManager::loadCount(): a load may reuse a camera's address
    glm::mat4 viewProjection{1.0f};
    int side = 0;  // pixels of the square picture
  };

  // The rows to draw this frame for `look`.
  RowBand next(const Look& look);
  RenderTarget& target() { return target_; }

private:
  RenderTarget target_;
  Look last_;
  bool drawn_ = false;
  int band_ = 0;
};

}  // namespace hs
