#pragma once

namespace hs {

struct LaunchOptions;

// Exit code when no window can be opened (no display, no GL 3.3 context).
constexpr int kNoWindowExitCode = 3;

// The game in a window: the start-up scene (or the --script's commands
// first), a real-time loop that ticks the engine and draws each frame, sound,
// the backquote console, Escape for pause. With --screenshot FILE it plays
// --after SECONDS of game clock at a steady 60 frames a second (input from
// devices ignored, so the picture is the same every run), saves the PNG and
// exits.
int runWindowed(const LaunchOptions& options);

}  // namespace hs
