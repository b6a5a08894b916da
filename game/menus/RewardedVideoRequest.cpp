/*
 * Passes a reward code on to RewardedVideo and logs a line when the request is refused.
 */
#include "game/menus/RewardedVideoRequest.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/state/RewardedVideo.h"

void requestRewardedVideo(int rewardCode) {
  if (!RewardedVideo::request(rewardCode))
    hs::Log::info("No rewarded video service for reward " + std::to_string(rewardCode));
}
