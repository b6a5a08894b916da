/*
 * Keeps the enabled lighting settings as a stack of unowned pointers, with the newest at the back
 * in force. onDisable may take one from the middle, and the order of the others holds.
 */
#include "engine/anim/SceneLighting.h"

#include <algorithm>

#include "engine/core/Describe.h"

namespace hs {
namespace {
std::vector<SceneLighting*>& settings() {
  static std::vector<SceneLighting*> list;
  return list;
}
}  // namespace

// Switching off the newest setting brings back the one enabled before it; null means none is
// enabled.
const SceneLighting* SceneLighting::current() { return settings().empty() ? nullptr : settings().back(); }

void SceneLighting::onEnable() { settings().push_back(this); }

void SceneLighting::onDisable() { std::erase(settings(), this); }

namespace {
const bool registered = describe<SceneLighting>("SceneLighting")
                            .field("sun", &SceneLighting::sun)
                            .field("sunColor", &SceneLighting::sunColor)
                            .field("sunDirection", &SceneLighting::sunDirection)
                            .field("sky", &SceneLighting::sky)
                            .field("haze", &SceneLighting::haze)
                            .field("ambient", &SceneLighting::ambient)
                            .field("exposure", &SceneLighting::exposure)
                            .done();
}
}  // namespace hs
