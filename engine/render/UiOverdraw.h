#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/Rect.h"

struct ImDrawList;

namespace hs {

// Leaves out of a frame's widget drawing what nobody can see: each object's
// triangles are noted as it is drawn, and once the whole list is built, an
// object whose every vertex lies inside an opaque shape drawn after it has
// its triangles collapsed to nothing (a software rasteriser pays for every
// covered pixel). Also tells whether an opaque shape covers the whole screen,
// so the world behind need not be drawn at all. Only the picture's hidden
// parts go: what is shown stays exactly as it was.
class UiOverdraw {
public:
  void begin(ImDrawList* list);
  // Around each object's drawing; objects are noted in drawing order.
  void objectStart();
  void objectEnd();
  // The object being drawn paints an opaque shape over `r` (draw units) with
  // corners rounded by `radius`.
  void opaqueShape(const Rect& r, float radius);
  // Collapses the hidden objects; true when the shapes cover `screen` (from 0,0).
  bool finish(glm::vec2 screen);
  int hiddenObjects() const { return hidden_; }

private:
  struct Drawn {
    int idx0 = 0, idx1 = 0, vtx0 = 0, vtx1 = 0;
    bool hasCover = false;
    Rect cover;  // the part of its shape that is fully opaque, fringes left out
  };
  bool covered(const Drawn& d, const std::vector<Rect>& covers) const;
  void collapse(const Drawn& d);

  ImDrawList* list_ = nullptr;
  std::vector<Drawn> drawn_;
  int hidden_ = 0;
};

}  // namespace hs
