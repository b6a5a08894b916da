/*
 * Runs the store's video offers. ShowRewardedAd remembers the chosen offer in CurrentVideoNo and
 * requests a video under reward code 6; WatchStatus then counts one video for the remembered offer
 * and pays when the count is reached. The counts live in the settings store, so they outlast the
 * screen. The lists run in parallel and are read through a bounds check, so a list that is too
 * short leaves its text untouched.
 */
#include "game/ads/StoreScript.h"

#include "engine/core/Describe.h"
#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/Data_GP.h"
#include "game/ads/RewardedAdsController.h"
#include "game/state/DatabaseManager.h"

using hs::SettingsStore;

namespace {

void setText(const hs::Ref<hs::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

// Null for an index outside the list, negative ones included; otherwise a pointer into the list,
// valid only until the list is resized.
template <class T>
const T* at(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

void StoreScript::onEnable() {
  showCash();
  nextvideoNo = 0;
  // Taken on each enable, so the screen switched on last is the instance.
  instance = this;
  // Every offer, not only the first: progress saved in an earlier run must show.
  for (int i = 0; i < static_cast<int>(numberOfvideo.size()); ++i) {
    showProgress(i);
    if (const TextRef* t = at(rewardText, i); t && at(reward, i)) setText(*t, std::to_string(reward[i]));
  }
}

void StoreScript::onDestroy() {
  if (instance == this) instance = nullptr;
}

void StoreScript::showCash() {
  std::string cash = std::to_string(DatabaseManager::GetCash());
  setText(CoinsText, cash);
  setText(moneytext, cash);
}

void StoreScript::showProgress(int offer) {
  const TextRef* t = at(watchvideoCount, offer);
  const int* needed = at(numberOfvideo, offer);
  if (t && needed)
    setText(*t, std::to_string(SettingsStore::getInt(progressKey(offer), 0)) + " / " + std::to_string(*needed));
}

void StoreScript::ShowRewardedAd(int no) {
  // Stored before the video starts, since WatchStatus takes no argument and reads the offer from
  // here.
  CurrentVideoNo = no;
  hs::Log::info("Show Rewarded AD : " + std::to_string(no));
  Data_GP::AdType = 6;
  if (RewardedAdsController::Instance) RewardedAdsController::Instance->ShowRewardedAd();
}

void StoreScript::WatchStatus() {
  int i = CurrentVideoNo;
  const int* needed = at(numberOfvideo, i);
  if (!needed) {
    hs::Log::error("Store offer " + std::to_string(i) + " does not exist");
    return;
  }
  std::string k = progressKey(i);
  SettingsStore::setInt(k, SettingsStore::getInt(k, 0) + 1);
  // With 3 videos needed the stored count goes 1, 2, 3; the third pays, and the reset makes the
  // text read 0 / 3 again.
  if (SettingsStore::getInt(k, 0) == *needed) {
    if (const int* pay = at(reward, i)) DatabaseManager::SetCash(*pay);
    SettingsStore::setInt(k, 0);
  }
  showProgress(i);
  showCash();
  hs::Log::info(std::to_string(i));
}

namespace {
const bool registered = hs::describe<StoreScript>("StoreScript")
                            .field("numberOfvideo", &StoreScript::numberOfvideo)
                            .field("reward", &StoreScript::reward)
                            .field("watchvideoCount", &StoreScript::watchvideoCount)
                            .field("rewardText", &StoreScript::rewardText)
                            .field("CoinsText", &StoreScript::CoinsText)
                            .field("moneytext", &StoreScript::moneytext)
                            .field("CurrentVideoNo", &StoreScript::CurrentVideoNo)
                            .field("nextvideoNo", &StoreScript::nextvideoNo)
                            .field("erroPanel", &StoreScript::erroPanel)
                            .op("ShowRewardedAd", &StoreScript::ShowRewardedAd)
                            .op("WatchStatus", &StoreScript::WatchStatus)
                            .done();
}
