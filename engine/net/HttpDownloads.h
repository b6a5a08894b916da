#pragma once
#include <cstddef>
#include <memory>

namespace hs {

class HttpDownload;

// The process-wide pump behind every HttpDownload: one curl multi handle,
// advanced without blocking once a frame. It keeps running downloads alive,
// so a caller may drop its handle and the transfer still ends cleanly.
class HttpDownloads {
public:
  // Advances all running downloads without waiting; call once per frame.
  static void poll();
  // For tools and tests: polls until none runs or maxSeconds have passed.
  static void waitAll(double maxSeconds);
  static size_t running();

private:
  friend class HttpDownload;

  // False when curl refuses the transfer.
  static bool add(const std::shared_ptr<HttpDownload>& download);
  // Drops a running transfer without finishing it.
  static void remove(HttpDownload& download);
};

}  // namespace hs
