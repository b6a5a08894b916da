/*
 * Starts the cutter button's animation and glow when the player drives in, then removes its own
 * object.
 */
#include "game/sitetasks/CheckPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/SiteRules.h"

namespace {
const bool registered = hs::describe<CheckPlayer>("CheckPlayer").done();
}

void CheckPlayer::onTriggerEnter(hs::Collider& other) {
  // Destruction is not immediate, so a second collider of the vehicle may still arrive; the
  // pending test ignores it.
  if (!site::tagged(other, "Player") || gameObject()->isPendingDestroy()) return;
  if (GamePlayScript* gp = site::mission(*this)) {
    if (gp->CutterBtn)
      if (auto* anim = gp->CutterBtn->getComponent<hs::Animator>()) anim->setEnabled(true);
    site::setActive(gp->CutterGlow, true);
  }
  hs::destroy(gameObject());
}
