#pragma once

namespace hs {

// The window lost or got back the keyboard focus: losing it pauses a mission
// in play, as the pause button would (not the briefing, a result or time-up
// dialog, or a game already standing still); getting it back leaves the pause
// dialog for the player.
void focusChanged(bool gained);

}  // namespace hs
