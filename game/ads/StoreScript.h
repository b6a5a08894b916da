#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// The store screen's video offers: offer i pays reward[i] cash once
// numberOfvideo[i] rewarded videos have been watched for it. The progress of
// each offer is kept in the settings store under "GetWatchVideo" + i.
class StoreScript : public hs::Component {
public:
  using TextRef = hs::Ref<hs::Text>;

  static inline StoreScript* instance = nullptr;

  std::vector<int> numberOfvideo;
  std::vector<int> reward;
  std::vector<TextRef> watchvideoCount;
  std::vector<TextRef> rewardText;
  TextRef CoinsText, moneytext;
  int CurrentVideoNo = 0;
  int nextvideoNo = 0;
  hs::Ref<hs::GameObject> erroPanel;

  void onEnable() override;
  void onDestroy() override;

  void ShowRewardedAd(int no);
  // The handler of reward code 6: one more video for the current offer.
  void WatchStatus();

  static std::string progressKey(int offer) { return "GetWatchVideo" + std::to_string(offer); }

private:
  void showCash();
  void showProgress(int offer);
};
