#pragma once

// Hands a steering mode (0 touch buttons, 1 steering wheel, 2 tilt) to the
// driving package. False, and nothing changes, for any other number.
bool applySteeringMode(int mode);
// Applies the stored "Controls" choice; the game calls it once at start-up, so
// that a run does not begin on the package's default while the settings show
// the player's choice.
bool applyStoredSteeringMode();
