#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// What the four work counters (road roller, sand thrower, concrete machine,
// slab layer) share: counting the level's units, raising a bar, and
// completing the mission at most once.
class WorkCounter {
public:
  // The number of children of `units`; a missing parent is a level defect (0 units).
  static float unitsOf(const hs::Ref<hs::GameObject>& units, const hs::Component& counter);
  // One unit's share of a full bar; nothing for a level without units.
  static float share(float total) { return total > 0.0f ? 1.0f / total : 0.0f; }
  static void raise(const hs::Ref<hs::Image>& bar, float step);
  static float amount(const hs::Ref<hs::Image>& bar) { return bar ? bar->fillAmount() : 0.0f; }
  static void showBackground(const hs::Ref<hs::Image>& bar);
  // Completes the mission unless it has ended already; true when it did.
  static bool complete();
};
