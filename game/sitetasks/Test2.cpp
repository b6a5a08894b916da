/*
 * Gives a spline follower a head start, placing it and setting its offset to match.
 */
#include "game/sitetasks/Test2.h"

#include "engine/core/Describe.h"
#include "game/mission/SiteRules.h"

namespace {
const bool registered = hs::describe<Test2>("Test2")
                            .field("m_reparam", &Test2::m_reparam)
                            .field("m_splineFollow", &Test2::m_splineFollow)
                            .done();
}  // namespace

void Test2::awake() {
  if (!m_reparam || !m_splineFollow || !m_reparam->spline) {
    site::levelDefect(*this, "needs a reparameterised spline and a follower");
    return;
  }
  m_reparam->Init();
  // Init comes before this lookup, which turns a distance into a spline parameter: a speed of 5
  // gives 17 units.
  float t = m_reparam->parameterAt(m_splineFollow->speed * 3.4f);
  m_splineFollow->transform().setPosition(m_reparam->spline->point(t));
  // The offset must agree with the position just set, or the follower would carry on from another
  // point.
  m_splineFollow->offset = t;
}
