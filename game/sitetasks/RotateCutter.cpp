/*
 * Switches the cutter and turns contact with a rock piece into a delayed break. awake hands
 * ActiveCutter to CutterSwitch, and onDestroy withdraws it. A contact runs cut, which marks the
 * piece and starts DestroyAfterTime; after the wait, knockLoose frees the piece's body, wears down
 * the parent rock and schedules the piece for removal. The button hint goes on when a stone area
 * is entered and off at the next toggle.
 */
#include "game/sitetasks/RotateCutter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Effects.h"
#include "engine/services/Haptics.h"
#include "game/mission/CutterSwitch.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/SiteRules.h"
#include "game/sitetasks/StonesDestroy.h"
#include "game/state/SoundManager.h"

namespace {
using R = RotateCutter;
const bool registered = hs::describe<R>("RotateCutter")
                            .staticValue("StonesCount", &R::StonesCount)
                            .field("speed", &R::speed)
                            .field("DestroyParti", &R::DestroyParti)
                            .field("ParticelEffect", &R::ParticelEffect)
                            .field("MetalicEffect", &R::MetalicEffect)
                            .field("mat", &R::mat)
                            .field("EffectTrans", &R::EffectTrans)
                            .field("size", &R::size)
                            .field("MaximumTime", &R::MaximumTime)
                            .field("CutterBlade", &R::CutterBlade)
                            .field("CutterTrigger", &R::CutterTrigger)
                            .field("CutterCollider", &R::CutterCollider)
                            .field("isActive", &R::isActive)
                            .op("ActiveCutter", &R::ActiveCutter)
                            .done();

// The cutter button's hint: its animator plays while enabled, and the glow shows.
void cutterHint(bool on) {
  GamePlayScript* gp = GamePlayScript::instance;
  if (!gp) return;
  if (gp->CutterBtn)
    if (auto* anim = gp->CutterBtn->getComponent<hs::Animator>()) anim->setEnabled(on);
  site::setActive(gp->CutterGlow, on);
}

}  // namespace

void RotateCutter::awake() {
  instance = this;
  // The callback captures this, so onDestroy has to withdraw it before the object goes.
  CutterSwitch::install(this, [this] { ActiveCutter(); });
  StonesCount = 0;
  isActive = false;
  if (GamePlayScript* gp = site::mission(*this)) site::setActive(gp->CutterBtn, true);
}

void RotateCutter::onDestroy() {
  // A newer cutter may have taken the static pointer already; then it is left alone.
  if (instance == this) instance = nullptr;
  CutterSwitch::remove(this);
}

void RotateCutter::ActiveCutter() {
  cutterHint(false);
  // The blade, its trigger and the sound all follow this one flag, so a second press undoes the
  // first.
  isActive = !isActive;
  if (CutterBlade) CutterBlade->setEnabled(isActive);
  if (CutterTrigger) CutterTrigger->setEnabled(isActive);
  SoundManager* sm = SoundManager::Instance();
  if (!sm || !sm->CutterSound) return;
  if (isActive) sm->CutterSound->play();
  else sm->CutterSound->stop();
}

void RotateCutter::onTriggerEnter(hs::Collider& other) {
  hs::GameObject* o = site::objectOf(other);
  if (site::tagged(other, "drop")) cut(*o);
  if (site::tagged(other, "StoneArea")) {
    o->setActive(false);
    cutterHint(true);
  }
}

void RotateCutter::cut(hs::GameObject& piece) {
  // Cut once: the tag goes at the first touch.
  piece.tag = "Untagged";
  // Sparks start at EffectTrans if it is set, otherwise at the cutter's own position.
  glm::vec3 at = EffectTrans ? EffectTrans->transform().position() : transform().position();
  if (!MetalicEffect.empty()) mat = hs::Effects::spawn(MetalicEffect, at, glm::quat(1, 0, 0, 0), 2.0f);
  startRoutine(DestroyAfterTime(&piece));
}

hs::Routine RotateCutter::DestroyAfterTime(hs::Ref<hs::GameObject> piece) {
  co_await wt;
  // The rock may have broken and taken the piece with it meanwhile.
  if (piece) knockLoose(*piece);
}

void RotateCutter::knockLoose(hs::GameObject& piece) {
  // A kinematic body ignores gravity and constraints hold its axes, so both are lifted to let the
  // piece fall.
  if (auto* body = piece.getComponent<hs::Rigidbody>()) {
    body->setKinematic(false);
    body->setConstraints(hs::RigidbodyConstraints::None);
  }
  // Looked up while the piece is still a child of its rock; after setParent(nullptr) below there
  // is no parent to ask.
  StonesDestroy* rock = piece.parent() ? piece.parent()->getComponent<StonesDestroy>() : nullptr;
  if (rock) rock->UpdateHealth(gameObject()->root());
  if (!DestroyParti.empty())
    ParticelEffect = hs::Effects::spawn(DestroyParti, piece.transform().position(), glm::quat(1, 0, 0, 0), 2.0f);
  if (rock) size = rock->size;
  else site::levelDefect(*this, "piece " + piece.name + " does not belong to a rock");
  piece.setParent(nullptr, true);
  if (GamePlayScript* gp = GamePlayScript::instance) gp->DoShake();
  // Without a parent the local scale is the world scale, so the rock's size applies directly.
  if (rock) piece.transform().localScale = glm::vec3(size);
  hs::Haptics::mediumImpact();
  // The loose piece stays 3.5 s, so with the default wait about 4.5 s pass between touch and
  // removal.
  hs::destroy(&piece, 3.5f);
}
