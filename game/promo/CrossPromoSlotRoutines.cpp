// The slot's routines: downloads that complete across frames.
#include <chrono>
#include <map>

#include "engine/net/WaitForDownload.h"
#include "engine/platform/PngDecode.h"
#include "engine/platform/SpriteRegistry.h"
#include "game/promo/CrossPromoSlot.h"

namespace {

bool succeeded(const hs::HttpDownload& download) { return download.state() == hs::HttpDownload::State::Done; }

// Icon i of the new list is the one already cached: same address, file there.
bool sameIcon(const CrossPromoDescriptor* cached, const CrossPromoDescriptor& fresh, int i) {
  return !cached || (i < cached->AppsCount && cached->Items[i].IconUrl == fresh.Items[i].IconUrl);
}

}  // namespace

std::shared_ptr<hs::HttpDownload> CrossPromoSlot::startDownload(const std::string& url) const {
  hs::HttpOptions options;
  options.timeoutSeconds = limits_.downloadTimeoutSeconds;
  options.maxBytes = limits_.downloadMaxBytes;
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

// A new version is committed only once its icons are in place: they are all
// fetched first and the list is written last, so a failed icon leaves the
// previous list and icons as they were (and the version still new next time).
hs::Routine CrossPromoSlot::updateMoreAppsPage(std::string responseJson) {
  auto fresh = parseResponse(responseJson);
  if (!fresh) {
    error(" Error parsing downloaded descriptor file");
    co_return;
  }
  auto cached = cachedDescriptor();
  if (cached && cached->Version >= fresh->Version) {
    info(" Downloaded version is not new.");
    co_return;
  }
  if (!cached) info(" First time file load");
  // The icons of a list that does not read may belong to other apps: all are fetched.
  const bool iconsKnown = cached || !cache_.configFileExists();
  std::map<int, std::string> icons;
  for (int i = 0; i < fresh->AppsCount; ++i) {
    if (iconsKnown && sameIcon(cached.get(), *fresh, i) && cache_.iconExists(i)) continue;
    CoroutineWithData<std::string> cd([&](auto yield) { return downloadImage(fresh->Items[i].IconUrl, yield); });
    co_await cd.coroutine;
    if (!cd.result()) {
      error(" Failded to load image");
      co_return;
    }
    icons[i] = *cd.result();
  }
  commitVersion(*fresh, cached ? cached->AppsCount : 0, responseJson, icons);
}

void CrossPromoSlot::commitVersion(const CrossPromoDescriptor& fresh, int oldCount, const std::string& text,
                                   const std::map<int, std::string>& icons) {
  for (int i = fresh.AppsCount; i < oldCount; ++i)
    if (cache_.iconExists(i)) {
      cache_.deleteIcon(i);
      hs::SpriteRegistry::remove(spriteName(i));
    }
  // What stays as it is counts first: the new list and the icons kept.
  size_t used = text.size();
  for (int i = 0; i < fresh.AppsCount; ++i)
    if (!icons.contains(i)) used += cache_.iconBytes(i);
  for (const auto& [i, bytes] : icons) {
    hs::SpriteRegistry::remove(spriteName(i));
    bool fits = !bytes.empty() && used + bytes.size() <= limits_.maxBytes;
    if (!bytes.empty() && !fits) error(" Cache full: icon " + std::to_string(i) + " not kept");
    // The old app's icon never stays on the new app.
    if (!fits || !cache_.writeIcon(i, bytes)) cache_.deleteIcon(i);
    else used += bytes.size();
  }
  if (!cache_.writeDescriptor(text)) return;  // the data folder logged why
  _currentDesc = std::make_shared<const CrossPromoDescriptor>(fresh);
  // Its icons were just handled: the slot shows the new list at once.
  owner_.startRoutine(showApp(_currentDesc));
}

hs::Routine CrossPromoSlot::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    error(" desciptor is NULL");
    co_return;
  }
  auto desc = _currentDesc;  // stays alive while icons download
  for (int i = 0; i < desc->AppsCount; ++i) {
    if (!forceReplace && cache_.iconExists(i)) continue;
    // A cache at its limit fetches nothing more.
    if (cache_.bytesUsed(desc->AppsCount) >= limits_.maxBytes) break;
    CoroutineWithData<std::string> cd([&](auto yield) { return downloadImage(desc->Items[i].IconUrl, yield); });
    co_await cd.coroutine;
    if (!cd.result()) {
      error(" Failded to load image");
      continue;
    }
    const std::string& bytes = *cd.result();
    if (bytes.empty()) continue;
    if (cache_.bytesUsed(desc->AppsCount, i) + bytes.size() > limits_.maxBytes) {
      error(" Cache full: icon " + std::to_string(i) + " not kept");
      break;
    }
    cache_.writeIcon(i, bytes);
  }
  co_await showApp(desc);
  // A start from the cache asks the server once a run per class; a first
  // start has just downloaded.
  if (!forceReplace && !*variant_.updatesChecked) checkForUpdates();
}

// Yields the icon's bytes, or "" for an answer that is no icon we show (not a
// PNG, or larger than the configured side); yields nothing when the download failed.
hs::Routine CrossPromoSlot::downloadImage(std::string iconUrl, CoroutineWithData<std::string>::Yield yield) {
  std::string url = iconAddress(iconUrl);
  if (url.empty()) {
    error(" WWW error: icon address refused");
    co_return;
  }
  auto download = startDownload(url);
  co_await hs::waitForDownload(download);
  if (!succeeded(*download)) {
    error(" WWW error: " + download->error());
    co_return;
  }
  auto header = hs::readPngHeader(download->body());
  if (!header || header->width > limits_.iconMaxSide || header->height > limits_.iconMaxSide) {
    error(" Icon refused: not a PNG of at most " + std::to_string(limits_.iconMaxSide) + " pixels a side");
    yield(std::string());
    co_return;
  }
  yield(download->body());
}

// The icon is decoded on a worker thread while frames go on.
hs::Routine CrossPromoSlot::showApp(std::shared_ptr<const CrossPromoDescriptor> desc) {
  if (desc->Items.empty()) {  // a list emptied on purpose: nothing to promote
    setShown(false);
    setClickAction("");
    co_return;
  }
  int r = pickApp(*desc);
  hs::Image* image = layout_.PromoImage->get();
  if (!image) co_return;
  auto pending = cache_.decodeIcon(r, limits_.iconMaxSide);
  while (pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await hs::NextFrame{};
  auto sprite = CrossPromoCache::spriteOver(pending.get());
  std::string name = spriteName(r);
  hs::SpriteRegistry::add(name, sprite);
  if ((image = layout_.PromoImage->get())) image->sprite = sprite ? name : "";
}
