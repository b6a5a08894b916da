#include "engine/anim/Spinner.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace hs {

void Spinner::update() {
  // An axis of almost no length can't be normalised, so the object stays still.
  if (glm::length(axis) < 1e-6f) return;
  Transform& t = gameObject()->transform();
  float step = glm::radians(degreesPerSecond * Time::deltaTime());
  // Multiplying on the right turns about the object's own axis, and normalising again keeps
  // rounding errors from building up.
  t.localRotation = glm::normalize(t.localRotation * glm::angleAxis(step, glm::normalize(axis)));
}

namespace {
const bool registered = describe<Spinner>("Spinner")
                            .field("axis", &Spinner::axis)
                            .field("degreesPerSecond", &Spinner::degreesPerSecond)
                            .done();
}

}  // namespace hs
