#pragma once
#include <string>

namespace hs::test {

// Gives this process an X display to render on: the one in DISPLAY (test.sh
// runs the suite under xvfb-run), or else an Xvfb of its own, started on a
// free display number and stopped when the process exits. False with
// `error` set when neither can be had. Child processes inherit DISPLAY.
bool ensureDisplay(std::string& error);

}  // namespace hs::test
