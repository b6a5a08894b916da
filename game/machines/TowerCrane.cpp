/*
 * Poses a crane by scrubbing three animations instead of turning joints. Each frame a slider moves
 * a stored position between 0 and 1, and that position is played on the matching animator. start
 * sets the opening pose, then prepares the mission screen and runs the hint routine if a
 * controller exists.
 */
#include "game/machines/TowerCrane.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "game/machines/JointMotion.h"
#include "game/machines/SliderHandler.h"
#include "game/mission/GamePlayScript.h"

namespace {
const JointMotion kFirst{0.0f, -0.07f, 0.07f, 0.0f, 1.0f};
const JointMotion kSecond{0.0f, 0.13f, -0.13f, 0.0f, 1.0f};
const JointMotion kThird{0.0f, -0.26f, 0.26f, 0.0f, 1.0f};

void scrub(const hs::Ref<hs::Animator>& anim, float t) {
  if (anim) anim->play(0, t);
}
}  // namespace

void TowerCrane::start() {
  // Set before the controller check, so the opening pose holds without a mission and replaces any
  // loaded values.
  H1Val = 0.79f;
  H2Val = 0.3f;
  H3Val = 0.5f;
  GamePlayScript* g = GamePlayScript::instance;
  if (!g) return;
  hs::setActive(g->PendulamCrane, true);
  hs::setActive(g->CarControls, false);
  if (g->CamBtn)
    if (auto* anim = g->CamBtn->getComponent<hs::Animator>()) anim->setEnabled(true);
  hs::setActive(g->CamGlow, true);
  startRoutine(g->ActiveTruckHand());
}

void TowerCrane::update() {
  float dt = hs::Time::deltaTime();
  H1Val = kFirst.apply(H1Val, SliderHandler::Slider12Val, dt);
  // Played even when the slider rests, which pins the animation to the stored position instead of
  // letting it run on.
  scrub(H1Anim, H1Val);
  H2Val = kSecond.apply(H2Val, SliderHandler::Slider10Val, dt);
  scrub(H2Anim, H2Val);
  H3Val = kThird.apply(H3Val, SliderHandler::Slider11Val, dt);
  scrub(H3Anim, H3Val);
}

namespace {
using C = TowerCrane;
const bool registered = hs::describe<C>("TowerCrane")
                            .field("H1Anim", &C::H1Anim)
                            .field("H2Anim", &C::H2Anim)
                            .field("H3Anim", &C::H3Anim)
                            .field("H1Val", &C::H1Val)
                            .field("H2Val", &C::H2Val)
                            .field("H3Val", &C::H3Val)
                            .done();
}  // namespace
