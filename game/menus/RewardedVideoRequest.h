#pragma once

// The video request every screen's video button makes, through the ads
// layer's handler (RewardedVideo): with no ads layer, or no controller
// loaded, no video is shown and nothing else happens.
void requestRewardedVideo(int rewardCode);
