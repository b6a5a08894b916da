/*
 * Registers the marker component by name; it has no fields.
 */
#include "engine/anim/StaticBatch.h"

#include "engine/core/Describe.h"

namespace hs {
namespace {
const bool registered = describe<StaticBatch>("StaticBatch").done();
}
}  // namespace hs
