/*
 * Exposes the outline's width and colour as data fields, and the setter that floors the width at
 * zero as SetWidth.
 */
#include "engine/services/Outline.h"

#include "engine/core/Describe.h"

namespace hs {
namespace {
const bool registered = describe<Outline>("Outline")
                            .field("outlineWidth", &Outline::outlineWidth)
                            .field("outlineColor", &Outline::outlineColor)
                            .op("SetWidth", &Outline::setWidth)
                            .done();
}
}  // namespace hs
