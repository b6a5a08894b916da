#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"

// The rules every parking machine shares: the park hold (stand in a volume
// tagged "park" until the fill bar is full), the three steps of a park action,
// and the one-shot hint trigger tagged "truckhand".
class ParkHold {
public:
  // Every frame: the bar fills at `rate` per second while parked and drains
  // otherwise; the image clamps it, so a full bar takes 1 / rate seconds.
  static void fill(const hs::Ref<hs::Image>& bar, bool ispark, float rate, float dt);
  // Every physics step inside a trigger: true (and ispark set) when it is a
  // park volume. The bar's background is shown then, so the player sees it fill.
  static bool stay(const hs::Collider& volume, bool& ispark, const hs::Ref<hs::Image>& bar);
  // Leaving a park volume.
  static bool leave(const hs::Collider& volume, bool& ispark);
  // The park action is due only on a bar that is exactly full.
  static bool full(const hs::Ref<hs::Image>& bar);
  static void empty(const hs::Ref<hs::Image>& bar);

  // Park action steps. Moving takes the volume's world rotation and position
  // (with keepHeight, only its X and Z).
  static void moveTo(hs::GameObject& machine, const hs::GameObject& volume, bool keepHeight = false);
  // The machine's body turns kinematic, so nothing moves it any more.
  static void lock(hs::GameObject& machine);
  static void removeVolume(hs::GameObject& volume);

  // Entering a "truckhand" trigger runs the mission controller's hint routine
  // on `machine` and removes the trigger, so each one fires once.
  static bool hint(hs::Component& machine, const hs::Collider& trigger);

  // The object a trigger report names as the volume.
  static hs::GameObject& volumeOf(const hs::Collider& c) { return *c.gameObject(); }
};
