#pragma once

// The video request every screen's video button makes: store the reward code
// for the dispatcher, then ask the rewarded-video controller to show a video.
// The ads layer is reached through its registered names; while it is not part
// of the build, or no controller is loaded, the request does nothing.
void requestRewardedVideo(int rewardCode);
