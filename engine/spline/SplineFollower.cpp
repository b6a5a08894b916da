/*
 * Advances an object along a spline by turning its parameter into a distance, adding speed times
 * game time, and turning the result back into a parameter. At speed 0 the table is not consulted
 * and the offset is used as it stands.
 */
#include "engine/spline/SplineFollower.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace hs {
namespace {
const bool registered = describe<SplineFollower>("SplineFollower")
                            .field("spline", &SplineFollower::spline)
                            .field("speed", &SplineFollower::speed)
                            .field("offset", &SplineFollower::offset)
                            .field("loop", &SplineFollower::loop)
                            .field("orient", &SplineFollower::orient)
                            .op("Place", &SplineFollower::place)
                            .done();
}

void SplineFollower::place() {
  if (!spline) return;
  transform().setPosition(spline->point(offset));
  if (orient) {
    glm::vec3 d = spline->direction(offset);
    // The position must be set first, because the look target is measured from it.
    transform().lookAt(transform().position() + d);
  }
}

void SplineFollower::update() {
  if (!spline) return;
  if (speed != 0.0f) {
    if (table_.empty() || table_.builtFor() != spline->version()) table_.build(*spline, 128);
    float total = table_.length();
    float d = table_.distanceAt(offset) + speed * Time::deltaTime();
    // Floor also covers backward motion: on a length of 10, 12 becomes 2 and -1 becomes 9. Without
    // looping, parameterAt() clamps to the ends.
    if (loop && total > 0.0f) d = d - total * std::floor(d / total);
    offset = table_.parameterAt(d);
  }
  place();
}

}  // namespace hs
