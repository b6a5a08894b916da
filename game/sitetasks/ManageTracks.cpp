/*
 * Collects up to seven children in awake, then on the first accepted contact reports to the slab
 * machine and reveals them in child order through a coroutine. laid_ is the guard that makes this
 * happen once.
 */
#include "game/sitetasks/ManageTracks.h"

#include "engine/core/Describe.h"
#include "engine/physics/Collider.h"
#include "game/machines/SlabeManger.h"
#include "game/mission/SiteRules.h"

namespace {
const bool registered =
    hs::describe<ManageTracks>("ManageTracks").op("trackCourtine", &ManageTracks::trackCourtine).done();
}

void ManageTracks::awake() {
  const auto& children = gameObject()->children();
  if (static_cast<int>(children.size()) > kMaxPieces)
    site::levelDefect(*this, "a track section lays at most 7 pieces, it has " + std::to_string(children.size()));
  // Slots past the last child stay null, which trackCourtine uses as its end mark.
  for (int i = 0; i < kMaxPieces && i < static_cast<int>(children.size()); ++i) allchilds[i] = children[i].get();
  child = children.empty() ? nullptr : children.front().get();
}

void ManageTracks::onTriggerEnter(hs::Collider& other) {
  if (laid_ || !site::tagged(other, "Dest")) return;
  // Laid once, even when two of the machine's colliders arrive in one step.
  laid_ = true;
  if (SlabeManger::Instance) SlabeManger::Instance->FillingSand();
  else site::levelDefect(*this, "no slab machine to report to");
  startRoutine(trackCourtine());
  if (auto* own = gameObject()->getComponent<hs::Collider>()) own->setEnabled(false);
}

hs::Routine ManageTracks::trackCourtine() {
  for (int i = 0; i < kMaxPieces && allchilds[i]; ++i) {
    // The first piece shows at once; with seven pieces the last follows after six waits, about 0.6
    // s later.
    allchilds[i]->setActive(true);
    co_await hs::WaitForSeconds{0.1};
  }
}
