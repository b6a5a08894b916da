// The ads layer's answer to a screen's video request (RewardedVideo): the
// reward code goes to the dispatcher, the video to the rewarded-video controller.
#include "engine/core/SceneManager.h"
#include "game/ads/Data_GP.h"
#include "game/ads/RewardedAdsController.h"
#include "game/state/RewardedVideo.h"

namespace {

RewardedAdsController* liveOf(hs::GameObject& o) {
  for (const auto& c : o.components())
    if (c->enabled() && !c->isDestroyed())
      if (auto* controller = dynamic_cast<RewardedAdsController*>(c.get())) return controller;
  return nullptr;
}

// The run-long controller survives scene loads; a copy in the loaded scene
// only serves when there is none that survived.
RewardedAdsController* controller() {
  for (const auto& root : hs::SceneManager::persistentScene().roots())
    if (root->activeInHierarchy())
      if (RewardedAdsController* c = liveOf(*root)) return c;
  RewardedAdsController* found = nullptr;
  hs::SceneManager::forEachObject([&](hs::GameObject& o) {
    if (!found && o.activeInHierarchy()) found = liveOf(o);
  });
  return found;
}

bool showRewardedVideo(int rewardCode) {
  Data_GP::AdType = rewardCode;
  RewardedAdsController* c = controller();
  if (!c) return false;
  c->ShowRewardedAd();
  return true;
}

const bool handlerInstalled = (RewardedVideo::setHandler(&showRewardedVideo), true);

}  // namespace
