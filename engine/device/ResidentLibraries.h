#pragma once

namespace hs {

// Keeps every shared library loaded so far in memory until the process
// ends. SDL unloads the GL driver when the window closes, which leaves the
// driver's one-time allocations without a name in leak reports (and so
// impossible to tell apart from ours); resident, they stay attributable.
void keepLoadedLibrariesResident();

}  // namespace hs
