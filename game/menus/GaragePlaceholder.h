#pragma once
#include "engine/core/GameObject.h"

// A stand-in display model built from primitives for a vehicle kind whose
// prefab is not there yet: chassis, cab and wheels or tracks, plus the part
// that tells the kind apart (boom, bucket arm, forks, drum, roller, blade,
// cutter head, mast). The pro version is red with chrome trim, a beacon and
// exhaust stacks. Returns the model's root, created under `parent`; the caller
// activates it.
hs::GameObject* buildPlaceholderVehicle(hs::GameObject& parent, int vehicleNumber, bool pro);
