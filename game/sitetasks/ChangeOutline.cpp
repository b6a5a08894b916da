/*
 * Pulses an outline while isChange is set and isPicked is not, and switches the object off once a
 * "Picked" collider touches it. The width depends on the game's clock alone, so markers pulse in
 * step.
 */
#include "game/sitetasks/ChangeOutline.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/mission/SiteRules.h"

namespace {
using C = ChangeOutline;
const bool registered = hs::describe<C>("ChangeOutline")
                            .field("isChange", &C::isChange)
                            .field("isPicked", &C::isPicked)
                            .field("outline", &C::outline)
                            .done();
}  // namespace

float ChangeOutline::pulseWidth(double seconds) {
  // A triangle wave: 0.5 s gives p 0.5 and width 2.5; 1.5 s folds back to p 0.5 and the same
  // width.
  double phase = std::fmod(std::fabs(seconds), 2.0);
  double p = phase <= 1.0 ? phase : 2.0 - phase;
  return static_cast<float>(1.0 + 3.0 * p);
}

void ChangeOutline::awake() {
  outline = gameObject()->getComponent<hs::Outline>();
  if (!outline) site::levelDefect(*this, "no outline to pulse");
}

void ChangeOutline::update() {
  if (isChange && !isPicked && outline) outline->setWidth(pulseWidth(hs::Time::time()));
}

void ChangeOutline::onTriggerEnter(hs::Collider& other) {
  if (site::tagged(other, "Picked")) gameObject()->setActive(false);
}
