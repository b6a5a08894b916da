#include "game/menus/RewardedVideoRequest.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Log.h"

namespace {

hs::Component* liveOf(hs::GameObject& o, const hs::TypeInfo& type) {
  for (const auto& c : o.components())
    if (c->enabled() && !c->isDestroyed() && c->type() && c->type()->isA(type)) return c.get();
  return nullptr;
}

// The run-long controller survives scene loads; a copy in the loaded scene
// only serves when there is none that survived.
hs::Component* controllerOf(const hs::TypeInfo& type) {
  for (const auto& root : hs::SceneManager::persistentScene().roots())
    if (root->activeInHierarchy())
      if (hs::Component* c = liveOf(*root, type)) return c;
  hs::Component* found = nullptr;
  hs::SceneManager::forEachObject([&](hs::GameObject& o) {
    if (!found && o.activeInHierarchy()) found = liveOf(o, type);
  });
  return found;
}

}  // namespace

void requestRewardedVideo(int rewardCode) {
  const hs::TypeInfo* data = hs::TypeRegistry::find("Data_GP");
  const hs::StaticInfo* adType = data ? data->staticValue("AdType") : nullptr;
  const hs::TypeInfo* ads = hs::TypeRegistry::find("RewardedAdsController");
  hs::Component* controller = ads ? controllerOf(*ads) : nullptr;
  if (adType) adType->set(hs::Json(rewardCode));
  if (!adType || !controller) {
    hs::Log::info("No rewarded video service for reward " + std::to_string(rewardCode));
    return;
  }
  hs::TypeRegistry::call(*controller, "ShowRewardedAd", hs::Json());
}
