#pragma once

// The video request every screen's video button makes: store the reward code
// for the dispatcher (Data_GP.AdType), then ask the rewarded-video controller
// to show a video. The ads layer is reached through its registered names, so
// the menus build without it; with no ads layer, or no controller loaded, no
// video is shown and nothing else happens.
void requestRewardedVideo(int rewardCode);
