#pragma once
#include <memory>

#include "engine/core/Routine.h"
#include "engine/net/HttpDownload.h"

namespace hs {

// co_await waitForDownload(d) inside a routine: resumes in the first frame
// after d has ended (done or failed). Downloads advance by the frame loop, so
// nothing blocks. A routine that dies while waiting cancels the transfer, so
// nobody keeps downloading for a screen that is gone.
Routine waitForDownload(std::shared_ptr<HttpDownload> download);

}  // namespace hs
