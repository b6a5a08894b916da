#include "engine/net/HttpDownload.h"

#include <algorithm>
#include <cmath>
#include <curl/curl.h>

#include "engine/net/UrlForLog.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

static_assert(CURL_ERROR_SIZE <= 256, "curlDetail_ must hold curl's error buffer");

// The game fetches nothing else; every other scheme curl knows (ftp, gopher,
// dict, ...) is refused before any connection is made.
constexpr const char* kAllowedSchemes = "http,https,file";
// A server must not be able to redirect us into the local file system.
constexpr const char* kRedirectSchemes = "http,https";
// Development addresses are loopback; no proxy from the environment may see them.
constexpr const char* kNoProxyHosts = "localhost,127.0.0.1,::1";

CURL* handle(void* easy) { return static_cast<CURL*>(easy); }

}  // namespace

std::shared_ptr<HttpDownload> HttpDownload::start(const std::string& url, HttpOptions options) {
  std::shared_ptr<HttpDownload> download(new HttpDownload(url, options));
  if (!download->configure() || !HttpDownloads::add(download)) {
    download->fail("could not start the transfer");
    Log::error("download of " + urlForLog(url) + " could not start");
  }
  return download;
}

HttpDownload::HttpDownload(std::string url, HttpOptions options) : url_(std::move(url)), options_(options) {}

HttpDownload::~HttpDownload() { releaseHandle(); }

bool HttpDownload::configure() {
  HttpDownloads::running();  // makes sure curl_global_init ran before the first handle
  easy_ = curl_easy_init();
  CURL* easy = handle(easy_);
  if (!easy) return false;
  long timeoutMs = options_.timeoutSeconds > 0 ? std::max(1L, std::lround(options_.timeoutSeconds * 1000)) : 0;
  bool ok = curl_easy_setopt(easy, CURLOPT_URL, url_.c_str()) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedSchemes) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kRedirectSchemes) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_NOPROXY, kNoProxyHosts) == CURLE_OK;
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, std::max(0L, options_.maxRedirects));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Error pages are not bodies; stop at their headers.
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  // Refuses early when the size is announced; onBody catches the rest.
  if (options_.maxBytes > 0)
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "heavysite");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlDetail_.data());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpDownload::onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  return ok;
}

size_t HttpDownload::onBody(char* data, size_t size, size_t count, void* self) {
  auto* download = static_cast<HttpDownload*>(self);
  size_t bytes = size * count;
  if (bytes > download->options_.maxBytes - download->body_.size()) {
    download->tooLarge_ = true;
    return 0;  // a short count makes curl abort the transfer
  }
  download->body_.append(data, bytes);
  return bytes;
}

void HttpDownload::finish(int curlCode) {
  curl_easy_getinfo(handle(easy_), CURLINFO_RESPONSE_CODE, &status_);
  if (curlCode == CURLE_OK && status_ < 400) {
    state_ = State::Done;
  } else {
    fail(describeFailure(curlCode));
    Log::info("download of " + urlForLog(url_) + " failed: " + error_);
  }
  releaseHandle();
}

std::string HttpDownload::describeFailure(int curlCode) const {
  if (status_ >= 400) return "HTTP " + std::to_string(status_);
  if (tooLarge_ || curlCode == CURLE_FILESIZE_EXCEEDED)
    return "body larger than " + std::to_string(options_.maxBytes) + " bytes";
  std::string text = curl_easy_strerror(static_cast<CURLcode>(curlCode));
  if (curlDetail_[0] != '\0') text += std::string(" (") + curlDetail_.data() + ")";
  return text;
}

void HttpDownload::fail(std::string error) {
  state_ = State::Failed;
  error_ = std::move(error);
  body_.clear();
  body_.shrink_to_fit();
}

void HttpDownload::cancel() {
  if (state_ != State::Running) return;
  fail("cancelled");
  HttpDownloads::remove(*this);  // may release the last owner of *this; nothing follows
}

void HttpDownload::releaseHandle() {
  if (easy_) curl_easy_cleanup(handle(easy_));
  easy_ = nullptr;
}

}  // namespace hs
