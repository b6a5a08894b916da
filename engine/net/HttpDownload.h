#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace hs {

struct HttpOptions {
  double timeoutSeconds = 10;         // whole transfer; <= 0 means no limit
  size_t maxBytes = 8 * 1024 * 1024;  // a larger body fails with an error
  long maxRedirects = 5;              // 0 makes any redirect a failure
};

// One GET of an http:, https: or file: URL. Nothing happens until the pump
// (HttpDownloads::poll) runs, so a frame never waits on the network. Only the
// thread that polls may start, read or cancel downloads.
class HttpDownload {
public:
  enum class State { Running, Done, Failed };

  static std::shared_ptr<HttpDownload> start(const std::string& url, HttpOptions options = {});

  ~HttpDownload();
  HttpDownload(const HttpDownload&) = delete;
  HttpDownload& operator=(const HttpDownload&) = delete;

  State state() const { return state_; }
  bool isDone() const { return state_ != State::Running; }
  // HTTP status of the last response; 0 for file: and for failures before a response.
  long status() const { return status_; }
  // Text or bytes; empty unless Done.
  const std::string& body() const { return body_; }
  // Why it failed, e.g. "HTTP 500", "Timeout was reached ..."; empty unless Failed.
  const std::string& error() const { return error_; }
  // Stops a running transfer; it then reads as Failed with error "cancelled".
  void cancel();

private:
  friend class HttpDownloads;

  HttpDownload(std::string url, HttpOptions options);
  bool configure();
  // Called by the pump once curl reports the transfer over.
  void finish(int curlCode);
  void fail(std::string error);
  std::string describeFailure(int curlCode) const;
  void releaseHandle();
  static size_t onBody(char* data, size_t size, size_t count, void* self);

  void* easy_ = nullptr;  // CURL*; curl.h stays out of this header
  std::string url_;
  HttpOptions options_;
  State state_ = State::Running;
  long status_ = 0;
  bool tooLarge_ = false;
  std::string body_;
  std::string error_;
  std::array<char, 256> curlDetail_{};  // curl's CURLOPT_ERRORBUFFER
};

}  // namespace hs

#include "engine/net/HttpDownloads.h"
