#pragma once
#include "engine/core/Component.h"

namespace hs {

// Marks a kit of parts that never move against each other (a tunnel ring
// with its walkway, trays and lamps): the renderer may draw the opaque meshes
// under this object that look alike as one mesh. The object itself may move;
// its parts may be switched off or removed (the merged meshes are built
// again), but not moved, recoloured or animated on their own.
class StaticBatch : public Component {};

}  // namespace hs
