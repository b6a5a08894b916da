/*
 * Hangs this object on whichever machine version the slot has active. start resolves the slot and
 * tries once; update repeats tryMount until it succeeds. After that mounted_ stops further
 * attempts, so a later change of version does not move the part.
 */
#include "game/sitetasks/MachineFitting.h"

#include "engine/core/Describe.h"
#include "game/mission/SiteRules.h"
#include "game/mission/VehicleSlot.h"

namespace {
using F = MachineFitting;
const bool registered = hs::describe<F>("MachineFitting")
                            .field("slot", &F::slot)
                            .field("mountPath", &F::mountPath)
                            .field("localPosition", &F::localPosition)
                            .field("localRotation", &F::localRotation)
                            .done();
}  // namespace

hs::GameObject* MachineFitting::chosenVersion() const {
  if (!slot) return nullptr;
  // The slot's recorded choice wins; otherwise the first active child counts as the version.
  if (VehicleSlot view = VehicleSlot::of(*slot); view.chosen) return view.chosen;
  for (const auto& child : slot->children())
    if (child->activeSelf()) return child.get();
  return nullptr;
}

bool MachineFitting::tryMount() {
  hs::GameObject* version = chosenVersion();
  if (!version) return false;
  hs::GameObject* mount = mountPath.empty() ? version : version->find(mountPath);
  if (!mount) {
    // update comes back here every frame while the path is missing, so reported_ limits the
    // message to one.
    if (!reported_) site::levelDefect(*this, "no \"" + mountPath + "\" on " + version->path());
    reported_ = true;
    return false;
  }
  // Parented first, because the pose set next is local to the mount.
  gameObject()->setParent(mount, false);
  transform().localPosition = localPosition;
  transform().setLocalEulerAngles(localRotation);
  return true;
}

// Without a slot named, the vehicle slot beside the fitting is meant.
hs::GameObject* MachineFitting::slotBeside() const {
  hs::GameObject* parent = gameObject()->parent();
  if (!parent) return nullptr;
  for (const auto& sibling : parent->children())
    if (VehicleSlot::of(*sibling).present) return sibling.get();
  return nullptr;
}

// The slot chooses its version when it starts; a fitting that starts first
// waits for it.
void MachineFitting::start() {
  if (!slot) slot = slotBeside();
  if (!slot) site::levelDefect(*this, "no vehicle slot to fit");
  mounted_ = tryMount();
}

void MachineFitting::update() {
  if (!mounted_) mounted_ = tryMount();
}
