#pragma once
#include "engine/core/GameObject.h"

// A level's vehicle slot as the site tasks see it. The slot component
// (ProSelectionFinalizer1) belongs to the menus, above the site tasks, so the
// menus hand over how to read one at start-up.
struct VehicleSlot {
  bool present = false;              // the object carries a slot
  hs::GameObject* chosen = nullptr;  // the version it switched on; null until it has chosen

  using Reader = VehicleSlot (*)(hs::GameObject& object);
  static void setReader(Reader reader) { reader_ = reader; }
  static VehicleSlot of(hs::GameObject& object) { return reader_ ? reader_(object) : VehicleSlot{}; }

private:
  static inline Reader reader_ = nullptr;
};
