/*
 * Turns button presses into rewarded-video requests: a coded request stores its reward code in the
 * shared Data_GP::AdType, then asks the live RewardedAdsController for a video. Buttons arrive as
 * text through RewardedAdButton, which is what the op name RewardedAd is bound to.
 */
#include "game/ads/RewardOfferPanel.h"

#include <stdexcept>

#include "engine/core/Describe.h"
#include "engine/platform/Log.h"
#include "game/ads/Data_GP.h"
#include "game/ads/RewardedAdsController.h"

namespace {

void showVideo() {
  if (RewardedAdsController::Instance) RewardedAdsController::Instance->ShowRewardedAd();
}

}  // namespace

void RewardOfferPanel::RewardedAd(int value) {
  rewardType = value;
  // Stored before the video is asked for, so the code is in place however soon a result comes.
  Data_GP::AdType = value;
  showVideo();
}

void RewardOfferPanel::RewardedAd() {
  showVideo();
  Data_GP::AdType = 0;
}

void RewardOfferPanel::WatchVideoToUnlockVehicle() {
  Data_GP::AdType = 10;
  showVideo();
}

void RewardOfferPanel::Back() { gameObject()->setActive(false); }

void RewardOfferPanel::RewardedAdButton(std::string code) {
  if (code.empty()) return RewardedAd();
  try {
    // stoi throws on text without a leading number and on values beyond int; no code is stored
    // then and no video starts.
    RewardedAd(std::stoi(code));
  } catch (const std::exception&) {
    hs::Log::error("Reward offer button: the argument is not a reward code");
  }
}

namespace {
const bool registered = hs::describe<RewardOfferPanel>("RewardOfferPanel")
                            .field("rewardType", &RewardOfferPanel::rewardType)
                            .op("RewardedAd", &RewardOfferPanel::RewardedAdButton)
                            .op("WatchVideoToUnlockVehicle", &RewardOfferPanel::WatchVideoToUnlockVehicle)
                            .op("Back", &RewardOfferPanel::Back)
                            .done();
}
