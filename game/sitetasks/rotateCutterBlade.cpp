/*
 * Turns the cutter blade by a fixed angle on each update.
 */
#include "game/sitetasks/rotateCutterBlade.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Describe.h"
#include "engine/core/Transform.h"

namespace {
const bool registered = hs::describe<rotateCutterBlade>("rotateCutterBlade").done();
}

void rotateCutterBlade::update() {
  hs::Transform& t = transform();
  // Multiplying on the right turns about the blade's own axis, and normalizing stops rounding
  // errors from building up. The step ignores frame time, so 60 frames a second give 3000 degrees.
  t.localRotation = glm::normalize(t.localRotation * glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0)));
}
