#pragma once

// Hands a steering mode (0 touch buttons, 1 steering wheel, 2 tilt) to the
// driving package through its registered process-wide value
// "VehicleController.steeringMode". False when the package is not part of the
// build; the mode is then only remembered in the settings store.
bool applySteeringMode(int mode);
// Applies the stored "Controls" choice; the game calls it once at start-up.
bool applyStoredSteeringMode();
