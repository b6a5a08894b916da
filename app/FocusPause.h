#pragma once

namespace hs {

// The window lost or got back the keyboard focus: losing it presses the
// mission's pause button when a player could (a mission in play, nothing over
// the button); getting it back leaves the pause dialog for the player.
void focusChanged(bool gained);

}  // namespace hs
