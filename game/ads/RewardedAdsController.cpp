/*
 * Picks one of two ad networks by a device flag and shows a rewarded video if one is ready. On
 * flagged devices the result returns through a callback to HandleShowResult, which reports a
 * finished video to Data_GP; on the others AdMob_GP takes over the show. Instance is set in awake,
 * which also keeps the object across scene loads, and is cleared in onDestroy.
 */
#include "game/ads/RewardedAdsController.h"

#include <exception>

#include "engine/ads/Advertisement.h"
#include "engine/core/Describe.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "game/ads/AdMob_GP.h"
#include "game/ads/AdsIds_GP.h"
#include "game/ads/Data_GP.h"

void RewardedAdsController::awake() {
  // A second controller leaves here, so it neither takes over Instance nor is kept across scene
  // loads.
  if (Instance) return;
  Instance = this;
  hs::SceneManager::dontDestroyOnLoad(gameObject());
}

void RewardedAdsController::onDestroy() {
  // The check keeps a later controller's destruction from clearing the pointer to the first.
  if (Instance == this) Instance = nullptr;
}

void RewardedAdsController::ShowRewardedAd() {
  try {
    if (AdsIds_GP::isHuaweiDevice) {
      if (!hs::Advertisement::IsReady(hs::Advertisement::kRewardedPlacement)) return;
      hs::Advertisement::ShowOptions options;
      // The result may come after this controller has gone; then it is dropped.
      hs::Ref<RewardedAdsController> self(this);
      options.resultCallback = [self](hs::Advertisement::ShowResult r) {
        if (self) self->HandleShowResult(static_cast<int>(r));
      };
      hs::Advertisement::Show(hs::Advertisement::kRewardedPlacement, options);
    } else if (AdMob_GP::rewardedAd && AdMob_GP::rewardedAd->IsLoaded()) {
      AdMob_GP::ShowRewardedAdmob();
    }
  } catch (const std::exception& e) {
    // Standard exceptions end here, so a failing ad call does not reach the button that asked for
    // the video.
    hs::Log::error(std::string("ShowRewardedAd: ") + e.what());
  }
}

void RewardedAdsController::HandleShowResult(int result) {
  switch (result) {
    case 2:
      hs::Log::info("Rewarded video finished");
      Data_GP::RewardedAdWatched();
      break;
    case 1:
      hs::Log::info("Rewarded video skipped");
      break;
    default:
      hs::Log::error("Rewarded video failed to show");
      break;
  }
}

namespace {
const bool registered = hs::describe<RewardedAdsController>("RewardedAdsController")
                            .op("ShowRewardedAd", &RewardedAdsController::ShowRewardedAd)
                            .op("ShowRewarded", &RewardedAdsController::ShowRewarded)
                            .op("HandleShowResult", &RewardedAdsController::HandleShowResult)
                            .done();
}
