#pragma once

namespace hs {

// Escape in the window: pauses a running mission through the controller's
// "pausebuttonclicked" (found by name in the type registry, like a button
// binding would), and on the pause dialog works its Resume button.
void escapePressed();
// Pauses a mission in play, as the pause button would; nothing otherwise
// (the briefing, a result or time-up dialog, a game already paused).
void pauseRunningMission();
// The window lost or got back the keyboard focus: losing it pauses a mission
// in play; getting it back leaves the pause dialog for the player.
void focusChanged(bool gained);
// Called after each frame's tick with the keys of that frame.
void handleWindowKeys();

}  // namespace hs
