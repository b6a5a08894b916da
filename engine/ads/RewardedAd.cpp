/*
 * Runs a rewarded ad through the shared loader and the ad card, turning each result into an event.
 * The load answer sets loaded_, and show spends it once the card has opened. Unlike a load
 * failure, every failure to show ends in OnAdFailedToShow, whether the ad was not loaded, the card
 * could not open or it failed while running.
 */
#include "engine/ads/RewardedAd.h"

#include "engine/ads/AdCard.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/platform/Config.h"

namespace hs {

std::shared_ptr<RewardedAd> RewardedAd::create(const std::string& adUnitId) {
  return std::shared_ptr<RewardedAd>(new RewardedAd(adUnitId));
}

RewardedAd::~RewardedAd() {
  if (loadId_) LocalAdNetwork::cancel(loadId_);
}

void RewardedAd::loadAd(const AdRequest& request) {
  if (loadId_) LocalAdNetwork::cancel(loadId_);
  request_ = request;
  loaded_ = false;
  std::weak_ptr<RewardedAd> weak = weak_from_this();
  loadId_ = LocalAdNetwork::requestLoad(LocalAdNetwork::kFirst, unitId_, [weak](bool filled, const std::string& error) {
    auto self = weak.lock();
    if (!self) return;
    self->loadId_ = 0;
    self->loaded_ = filled;
    if (filled) self->OnAdLoaded.raise();
    else self->OnAdFailedToLoad.raise(error);
  });
}

void RewardedAd::failToShow(const std::string& why) {
  // Keeps the ad alive through the raise, since a handler may drop the last owner.
  auto self = shared_from_this();
  OnAdFailedToShow.raise(why);
}

void RewardedAd::show() {
  if (!loaded_) return failToShow("the ad is not loaded");
  std::weak_ptr<RewardedAd> weak = weak_from_this();
  AdCard::CardLayout layout;
  layout.network = LocalAdNetwork::kFirst;
  layout.unitId = unitId_;
  layout.kind = AdCard::Kind::Rewarded;
  layout.rewardSeconds = Config::getNumber("ads.rewarded_seconds", 15.0);
  layout.onEarned = [weak] {
    if (auto self = weak.lock()) self->OnUserEarnedReward.raise(AdReward{});
  };
  layout.onEnded = [weak](AdCard::Outcome outcome) {
    auto self = weak.lock();
    if (!self) return;
    // The end of a card raises one of two events: a failed card is not also reported as closed.
    if (outcome == AdCard::Outcome::Failed) self->OnAdFailedToShow.raise("the ad failed while showing");
    else self->OnAdClosed.raise();
  };
  // open throws AdError while another ad is on screen. The error becomes an event, and loaded_
  // stays true, so the same ad can be shown later.
  try {
    AdCard::open(std::move(layout));
  } catch (const AdError& e) {
    return failToShow(e.what());
  }
  // Spent before OnAdOpening, so a handler that calls loadAd does not have its state overwritten
  // afterwards.
  loaded_ = false;
  auto self = shared_from_this();
  OnAdOpening.raise();
}

}  // namespace hs
