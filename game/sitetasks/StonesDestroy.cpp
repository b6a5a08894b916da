/*
 * Wears a rock down hit by hit and breaks it into loose pieces. UpdateHealth takes the hits and
 * calls Demolish once health is low enough; Demolish frees the children, raises the count kept on
 * RotateCutter and completes the mission. `Broken` guards both methods, so a rock is counted once
 * however many hits follow.
 */
#include "game/sitetasks/StonesDestroy.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/SiteRules.h"
#include "game/sitetasks/RotateCutter.h"

namespace {
using S = StonesDestroy;
const bool registered = hs::describe<S>("StonesDestroy")
                            .field("Health", &S::Health)
                            .field("Broken", &S::Broken)
                            .field("Demolishsound", &S::Demolishsound)
                            .field("MinHealth", &S::MinHealth)
                            .field("DestroyParti", &S::DestroyParti)
                            .field("size", &S::size)
                            .field("MinSize", &S::MinSize)
                            .field("MaxSize", &S::MaxSize)
                            .op("UpdateHealth", &S::UpdateHealth)
                            .op("Demolish", &S::Demolish)
                            .op("GameCoplete", &S::GameCoplete)
                            .op("Delay", &S::Delay)
                            .done();
}  // namespace

void StonesDestroy::awake() {
  size = site::randomRange(MinSize, MaxSize);
  GamePlayScript* gp = site::mission(*this);
  if (!gp) return;
  gp->showCounter(" / 1");
}

void StonesDestroy::playSound() {
  if (Demolishsound) Demolishsound->play();
}

void StonesDestroy::UpdateHealth(hs::GameObject* Other) {
  playSound();
  Health -= 1;
  // The comparison is strict: with Health 3 and MinHealth 1, the hits leave 2, 1 and 0, and the
  // third one breaks the rock.
  if (Health < MinHealth && !Broken) Demolish(Other);
}

void StonesDestroy::Demolish(hs::GameObject*) {
  if (Broken) return;  // a rock breaks once
  site::setActive(DestroyParti, true);
  playSound();
  for (const auto& child : gameObject()->children()) {
    // Without their tag, the loose pieces no longer match a check for it.
    child->tag = "Untagged";
    if (auto* body = child->getComponent<hs::Rigidbody>()) {
      // Each piece with a body is handed to the physics and freed of its constraints, so that it
      // can move and turn.
      body->setKinematic(false);
      body->setConstraints(hs::RigidbodyConstraints::None);
    }
    // A separate random delay for each piece makes them vanish one after another, 2 to 3.5 s
    // later.
    hs::destroy(child.get(), site::randomRange(2.0f, 3.5f));
  }
  Broken = true;
  RotateCutter::StonesCount += 1;
  if (GamePlayScript* gp = site::mission(*this); gp && gp->objectsCounter)
    gp->objectsCounter->text = std::to_string(RotateCutter::StonesCount);
  // The count is static and shared, and the test is for exactly 1, so it has to stand at 0 before
  // the rock breaks.
  if (RotateCutter::StonesCount == 1) site::completeMission(*this);
}

// Completes the mission directly, without looking at health or count.
void StonesDestroy::GameCoplete() { site::completeMission(*this); }

void StonesDestroy::Delay() { hs::destroy(gameObject()); }
