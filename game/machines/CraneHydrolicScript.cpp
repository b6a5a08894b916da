/*
 * Poses three arm sections by stepping one value per section with its slider and showing that
 * value as a position in the section's clip. The values live in the component between frames and
 * stay within 0 to 1.
 */
#include "game/machines/CraneHydrolicScript.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "game/machines/JointMotion.h"
#include "game/machines/SliderHandler.h"

namespace {
const JointMotion kFirst{0.0f, 0.42f, -0.42f, 0.0f, 1.0f};
const JointMotion kSecond{0.0f, 0.2f, -0.2f, 0.0f, 1.0f};
const JointMotion kThird{0.0f, 0.26f, -0.26f, 0.0f, 1.0f};

void scrub(const hs::Ref<hs::Animator>& anim, float t) {
  if (anim) anim->play(0, t);
}
}  // namespace

void CraneHydrolicScript::start() {
  // Overwrites whatever the layout gave these fields, so the arm begins in the same pose each
  // time.
  H1Val = 0.5f;
  H2Val = 1.0f;
  H3Val = 1.0f;
}

void CraneHydrolicScript::update() {
  float dt = hs::Time::deltaTime();
  H1Val = kFirst.apply(H1Val, SliderHandler::Slider3Val, dt);
  scrub(H1Anim, H1Val);
  H2Val = kSecond.apply(H2Val, SliderHandler::Slider4Val, dt);
  scrub(H2Anim, H2Val);
  H3Val = kThird.apply(H3Val, SliderHandler::Slider5Val, dt);
  scrub(H3Anim, H3Val);
}

namespace {
using C = CraneHydrolicScript;
const bool registered = hs::describe<C>("CraneHydrolicScript")
                            .field("H1Anim", &C::H1Anim)
                            .field("H2Anim", &C::H2Anim)
                            .field("H3Anim", &C::H3Anim)
                            .field("H1Val", &C::H1Val)
                            .field("H2Val", &C::H2Val)
                            .field("H3Val", &C::H3Val)
                            .done();
}  // namespace
