#include "engine/net/WaitForDownload.h"

namespace hs {
namespace {

// Lives in the routine's frame; destroying a suspended routine destroys it.
struct CancelUnfinished {
  std::shared_ptr<HttpDownload> download;
  ~CancelUnfinished() {
    if (download && !download->isDone()) download->cancel();
  }
};

}  // namespace

Routine waitForDownload(std::shared_ptr<HttpDownload> download) {
  CancelUnfinished guard{download};
  while (download && !download->isDone()) co_await NextFrame{};
}

}  // namespace hs
