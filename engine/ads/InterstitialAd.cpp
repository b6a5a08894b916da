/*
 * Runs an interstitial through the shared loader and the ad card and reports each stage as an
 * event. loadAd queues a request whose answer sets loaded_, and show spends that flag, so another
 * showing needs another load. The callbacks handed out hold weak pointers and check destroyed_,
 * which keeps a late answer or a closing card silent after destroy().
 */
#include "engine/ads/InterstitialAd.h"

#include "engine/ads/AdCard.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/platform/Log.h"

namespace hs {

std::shared_ptr<InterstitialAd> InterstitialAd::create(const std::string& adUnitId) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(adUnitId));
}

InterstitialAd::~InterstitialAd() {
  if (loadId_) LocalAdNetwork::cancel(loadId_);
}

void InterstitialAd::loadAd(const AdRequest& request) {
  if (destroyed_) return;
  if (loadId_) LocalAdNetwork::cancel(loadId_);
  request_ = request;
  loaded_ = false;
  std::weak_ptr<InterstitialAd> weak = weak_from_this();
  loadId_ = LocalAdNetwork::requestLoad(LocalAdNetwork::kFirst, unitId_, [weak](bool filled, const std::string& error) {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    // Zeroed before the events, so a handler already sees isLoading() as false and can start a new
    // load whose id survives.
    self->loadId_ = 0;
    self->loaded_ = filled;
    if (filled) self->OnAdLoaded.raise();
    else self->OnAdFailedToLoad.raise(error);
  });
}

void InterstitialAd::show() {
  if (!isLoaded()) {
    Log::error("Interstitial " + unitId_ + " is not loaded yet");
    return;
  }
  std::weak_ptr<InterstitialAd> weak = weak_from_this();
  AdCard::CardLayout layout;
  layout.network = LocalAdNetwork::kFirst;
  layout.unitId = unitId_;
  layout.kind = AdCard::Kind::Interstitial;
  // The outcome is ignored here: however the card ends, OnAdClosed is raised.
  layout.onEnded = [weak](AdCard::Outcome) {
    if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdClosed.raise();
  };
  layout.onClicked = [weak] {
    if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdLeavingApplication.raise();
  };
  AdCard::open(std::move(layout));
  // Reached only when open did not throw. The ad is spent before OnAdOpening, so a handler may
  // request the next one.
  loaded_ = false;
  auto self = shared_from_this();  // a handler may drop the last owner
  OnAdOpening.raise();
}

void InterstitialAd::destroy() {
  if (loadId_) LocalAdNetwork::cancel(loadId_);
  loadId_ = 0;
  loaded_ = false;
  destroyed_ = true;
}

}  // namespace hs
