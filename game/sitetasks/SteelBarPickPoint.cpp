/*
 * Hangs a bar on the crane hook when the hook touches its pick point. The controller's
 * SteelBarConnect flag allows one bar at a time: it is raised here and lowered by placeBar once
 * the bar is set down. The crane sliders are then preset, and the hook slider stays locked until
 * ResetHukSlide runs.
 */
#include "game/sitetasks/SteelBarPickPoint.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Describe.h"
#include "game/machines/SliderHandler.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/SiteRules.h"

namespace {
using P = SteelBarPickPoint;
const bool registered = hs::describe<P>("SteelBarPickPoint")
                            .field("rb", &P::rb)
                            .field("slider13val", &P::slider13val)
                            .field("slider10val", &P::slider10val)
                            .op("ResetHukSlide", &P::ResetHukSlide)
                            .done();
}  // namespace

void SteelBarPickPoint::onTriggerEnter(hs::Collider& other) {
  if (!site::tagged(other, "bucket")) return;
  GamePlayScript* gp = site::mission(*this);
  if (!gp || gp->SteelBarConnect) return;
  gp->SteelBarConnect = true;
  if (auto* sound = gameObject()->getComponent<hs::AudioSource>()) sound->play();
  gameObject()->setParent(site::objectOf(other), true);
  // Zeroing the local position after the change of parent snaps the pick point onto the hook's
  // origin.
  transform().localPosition = glm::vec3(0.0f);
  if (rb) rb->setKinematic(false);
  const auto& children = gameObject()->children();
  if (children.size() > 1) children[1]->setActive(false);
  else site::levelDefect(*this, "a pick point needs a second child to hide");
  site::setHookSliderInteractable(false);
  SliderHandler::Slider13Val = slider13val;
  SliderHandler::Slider10Val = slider10val;
  // The name must match the op registered above; this delayed call is what unlocks the hook slider
  // again.
  invoke("ResetHukSlide", 4.0f);
}

void SteelBarPickPoint::ResetHukSlide() { site::setHookSliderInteractable(true); }
