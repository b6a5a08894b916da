/*
 * Picks the rows to redraw: all after a change of look, otherwise the next band.
 */
#include "engine/render/CameraPicture.h"

namespace hs {

RowBand CameraPicture::next(const Look& look) {
  bool same = drawn_ && look.camera == last_.camera && look.scene == last_.scene && look.side == last_.side &&
              look.viewProjection == last_.viewProjection;
  last_ = look;
  drawn_ = true;
  if (!same) {
    band_ = 0;
    return RowBand{0, look.side};
  }
  // Neighbouring bands share their rounded edge, so no row is missed: side 100 gives 0-12, 12-25,
  // up to 87-100.
  int first = look.side * band_ / kBands, end = look.side * (band_ + 1) / kBands;
  band_ = (band_ + 1) % kBands;
  return RowBand{first, end - first};
}

}  // namespace hs
