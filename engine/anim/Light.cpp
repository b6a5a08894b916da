/*
 * Keeps a shared list of the lamps that are switched on: onEnable appends, onDisable takes out,
 * and active() returns the list itself, not a copy.
 */
#include "engine/anim/Light.h"

#include <algorithm>

#include "engine/core/Describe.h"

namespace hs {
namespace {
// A function-local static is built on first use, so it doesn't depend on the order of static
// initialisers.
std::vector<Light*>& lamps() {
  static std::vector<Light*> list;
  return list;
}
}  // namespace

const std::vector<Light*>& Light::active() { return lamps(); }

void Light::onEnable() { lamps().push_back(this); }

void Light::onDisable() { std::erase(lamps(), this); }

namespace {
const bool registered = describe<Light>("Light")
                            .field("kind", &Light::kind)
                            .field("color", &Light::color)
                            .field("intensity", &Light::intensity)
                            .field("range", &Light::range)
                            .field("spotAngle", &Light::spotAngle)
                            .field("onAtDusk", &Light::onAtDusk)
                            .done();
}
}  // namespace hs
