// The slot's routines: downloads that complete across frames.
#include <algorithm>

#include "engine/net/WaitForDownload.h"
#include "engine/platform/Config.h"
#include "engine/platform/SpriteRegistry.h"
#include "game/promo/CrossPromoSlot.h"

namespace {

constexpr double kDefaultTimeoutSeconds = 15;
constexpr double kDefaultMaxBytes = 1024 * 1024;  // a list or an icon; far above either
constexpr double kLargestMaxBytes = 64.0 * 1024 * 1024;

bool succeeded(const hs::HttpDownload& download) { return download.state() == hs::HttpDownload::State::Done; }

}  // namespace

std::shared_ptr<hs::HttpDownload> CrossPromoSlot::startDownload(const std::string& url) const {
  hs::HttpOptions options;
  options.timeoutSeconds = hs::Config::getNumber("promo.download.timeoutSeconds", kDefaultTimeoutSeconds);
  double maxBytes = hs::Config::getNumber("promo.download.maxBytes", kDefaultMaxBytes);
  options.maxBytes = static_cast<size_t>(std::clamp(maxBytes, 1.0, kLargestMaxBytes));
  return hs::HttpDownload::start(url, options);
}

hs::Routine CrossPromoSlot::DownloadJsonDescriptor() {
  std::string url = descriptorAddress();
  if (url.empty()) {
    error(" WWW error: no address configured");
    co_return;
  }
  auto download = startDownload(url);
  co_await hs::waitForDownload(download);
  if (!succeeded(*download)) {
    error(" WWW error: " + download->error());
    co_return;
  }
  info(" Descriptor downloaded");
  co_await updateMoreAppsPage(download->body());
}

hs::Routine CrossPromoSlot::updateMoreAppsPage(std::string responseJson) {
  auto fresh = parseResponse(responseJson);
  if (!fresh) {
    error(" Error parsing downloaded descriptor file");
    co_return;
  }
  bool hadCache = cache_.configFileExists();
  bool forceReplace = false;
  if (auto cached = cachedDescriptor()) {
    if (cached->Version >= fresh->Version) {
      info(" Downloaded version is not new.");
      co_return;
    }
    for (int i = fresh->AppsCount; i < cached->AppsCount; ++i)
      if (cache_.iconExists(i)) {
        cache_.deleteIcon(i);
        hs::SpriteRegistry::remove(spriteName(i));
      }
    forceReplace = true;
  } else {
    // No cache, or one that does not read and so has no version to compare.
    // The icons of an unreadable list may belong to other apps: fetch them all.
    info(" First time file load");
    forceReplace = hadCache;
  }
  if (!cache_.writeDescriptor(responseJson)) co_return;  // the data folder logged why
  _currentDesc = fresh;
  co_await updateUI(forceReplace);
}

hs::Routine CrossPromoSlot::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    error(" desciptor is NULL");
    co_return;
  }
  auto desc = _currentDesc;  // stays alive while icons download
  for (int i = 0; i < desc->AppsCount; ++i) {
    if (!forceReplace && cache_.iconExists(i)) continue;
    CoroutineWithData<bool> cd([&](CoroutineWithData<bool>::Yield yield) { return downloadImage(i, yield); });
    co_await cd.coroutine;
    if (!cd.result().value_or(false)) error(" Failded to load image");
  }
  showApp(*desc);
  // A start from the cache asks the server once a run per class; a first
  // start has just downloaded.
  if (!forceReplace && !*variant_.updatesChecked) checkForUpdates();
}

hs::Routine CrossPromoSlot::downloadImage(int index, CoroutineWithData<bool>::Yield yield) {
  auto desc = _currentDesc;
  std::string url = desc && index < desc->AppsCount ? iconAddress(desc->Items[index].IconUrl) : std::string();
  if (url.empty()) {
    error(" WWW error: icon address refused");
    yield(false);
    co_return;
  }
  auto download = startDownload(url);
  co_await hs::waitForDownload(download);
  if (!succeeded(*download)) {
    error(" WWW error: " + download->error());
    yield(false);
    co_return;
  }
  yield(cache_.writeIcon(index, download->body()));
}
