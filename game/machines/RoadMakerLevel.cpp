/*
 * Publishes this level through the static instance from start on; onDestroy clears it only if no
 * newer level has replaced it.
 */
#include "game/machines/RoadMakerLevel.h"

#include "engine/core/Describe.h"

void RoadMakerLevel::start() { instance = this; }

void RoadMakerLevel::onDestroy() {
  if (instance == this) instance = nullptr;
}

namespace {
using C = RoadMakerLevel;
const bool registered =
    hs::describe<C>("RoadMakerLevel").field("TruckLevel", &C::TruckLevel).field("RoadLevel", &C::RoadLevel).done();
}  // namespace
