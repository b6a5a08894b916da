/*
 * Moves a crane hook by stepping a 0 to max value with slider 13 and showing it as a position in
 * an animation clip, then places the hook object at its pivot. start() swaps the mission's
 * controls for the crane's.
 */
#include "game/machines/CraneHuk.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "game/machines/JointMotion.h"
#include "game/machines/SliderHandler.h"
#include "game/mission/GamePlayScript.h"

void CraneHuk::start() {
  // With an animator set, its own object becomes the hook, replacing any set in the layout.
  if (H3Anim) hukTrans = H3Anim->gameObject();
  if (GamePlayScript* g = GamePlayScript::instance) {
    g->HideAllControls();
    if (g->PendulamCrane) g->PendulamCrane->setActive(true);
    if (g->HukSlider) g->HukSlider->setActive(true);
  }
}

void CraneHuk::update() {
  // A positive slider lowers the value (the hook goes down the clip), a negative one raises it.
  const JointMotion hook{0.0f, -0.5f, 0.5f, 0.0f, max};
  // With the slider up and a 0.02 second frame, 0.6 becomes 0.59.
  H3Val = hook.apply(H3Val, SliderHandler::Slider13Val, hs::Time::deltaTime());
  if (H3Anim) H3Anim->play(0, H3Val);
  if (hukTrans && hukPivot) hukTrans->transform().setPosition(hukPivot->transform().position());
}

namespace {
const bool registered = hs::describe<CraneHuk>("CraneHuk")
                            .field("H3Anim", &CraneHuk::H3Anim)
                            .field("H3Val", &CraneHuk::H3Val)
                            .field("max", &CraneHuk::max)
                            .field("hukTrans", &CraneHuk::hukTrans)
                            .field("hukPivot", &CraneHuk::hukPivot)
                            .done();
}
