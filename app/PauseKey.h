#pragma once

namespace hs {

// Escape in the window: pauses a running mission through the controller's
// "pausebuttonclicked" (found by name in the type registry, like a button
// binding would), and on the pause dialog works its Resume button.
void escapePressed();
// Called after each frame's tick with the keys of that frame.
void handleWindowKeys();

}  // namespace hs
