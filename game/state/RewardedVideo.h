#pragma once

// How a screen's video button asks for a rewarded video. The ads layer sits
// above every screen, so it installs the request handler at start-up.
class RewardedVideo {
public:
  // Stores the reward code for the dispatcher and shows a video; false when
  // no video service is there to show one.
  using Handler = bool (*)(int rewardCode);
  static void setHandler(Handler handler) { handler_ = handler; }
  static bool request(int rewardCode) { return handler_ && handler_(rewardCode); }

private:
  static inline Handler handler_ = nullptr;
};
