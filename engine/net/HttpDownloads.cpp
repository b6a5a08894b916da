#include "engine/net/HttpDownloads.h"

#include <algorithm>
#include <chrono>
#include <curl/curl.h>
#include <vector>

#include "engine/net/HttpDownload.h"

namespace hs {
namespace {

constexpr long kMaxConnectionsPerHost = 4;

struct Transfer {
  CURL* easy;
  std::shared_ptr<HttpDownload> download;
};

// One multi handle per process: it also holds curl's connection cache.
struct Pump {
  CURLM* multi = nullptr;
  std::vector<Transfer> transfers;

  Pump() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    // Like a browser: a burst of downloads queues inside curl rather than
    // opening dozens of sockets to one server at once.
    if (multi) curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
  }
  ~Pump() {
    for (auto& transfer : transfers) curl_multi_remove_handle(multi, transfer.easy);
    transfers.clear();
    curl_multi_cleanup(multi);
  }

  // Takes the transfer out of the multi handle and the list; the caller keeps it alive.
  std::shared_ptr<HttpDownload> detach(CURL* easy) {
    auto found = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& t) { return t.easy == easy; });
    if (found == transfers.end()) return nullptr;
    curl_multi_remove_handle(multi, easy);
    auto download = std::move(found->download);
    transfers.erase(found);
    return download;
  }
};

Pump& pump() {
  static Pump p;
  return p;
}

}  // namespace

bool HttpDownloads::add(const std::shared_ptr<HttpDownload>& download) {
  auto& p = pump();
  CURL* easy = static_cast<CURL*>(download->easy_);
  if (!p.multi || curl_multi_add_handle(p.multi, easy) != CURLM_OK) return false;
  p.transfers.push_back({easy, download});
  return true;
}

void HttpDownloads::remove(HttpDownload& download) {
  // Held to the end of this call, after which the download may be gone.
  auto released = pump().detach(static_cast<CURL*>(download.easy_));
}

void HttpDownloads::poll() {
  auto& p = pump();
  if (p.transfers.empty()) return;
  int stillRunning = 0;
  curl_multi_perform(p.multi, &stillRunning);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(p.multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message dies with its handle's removal, so read it first.
    CURL* easy = message->easy_handle;
    CURLcode result = message->data.result;
    if (auto download = p.detach(easy)) download->finish(result);
  }
}

void HttpDownloads::waitAll(double maxSeconds) {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(maxSeconds));
  poll();
  while (running() > 0 && Clock::now() < deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    int waitMs = static_cast<int>(std::clamp<long long>(left.count(), 1, 50));
    curl_multi_poll(pump().multi, nullptr, 0, waitMs, nullptr);
    poll();
  }
}

size_t HttpDownloads::running() { return pump().transfers.size(); }

}  // namespace hs
