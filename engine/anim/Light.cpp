#include "engine/anim/Light.h"

#include "engine/core/Describe.h"

namespace hs {
namespace {
const bool registered = describe<Light>("Light")
                            .field("kind", &Light::kind)
                            .field("color", &Light::color)
                            .field("intensity", &Light::intensity)
                            .field("range", &Light::range)
                            .field("spotAngle", &Light::spotAngle)
                            .done();
}
}  // namespace hs
