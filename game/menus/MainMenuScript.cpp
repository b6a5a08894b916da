/*
 * Runs the main menu from flags and amounts kept in SettingsStore: they decide which dialogs open,
 * and the button operations write them back. A claimed daily reward arrives through a DailyRewards
 * connection and pays cash or, on day 7, unlocks. coinsForDoubleReward links a cash claim to its
 * doubling: it is set by the claim, decides whether the doubling video is offered, and is cleared
 * once paid. Video buttons only send requests; separate handlers pay out.
 */
#include "game/menus/MainMenuScript.h"

#include <cmath>
#include <sstream>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Describe.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/platform/Log.h"
#include "engine/services/DailyRewards.h"
#include "engine/store/SettingsStore.h"
#include "game/menus/ProController.h"
#include "game/menus/RewardedVideoRequest.h"
#include "game/state/DatabaseManager.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundManager.h"

using hs::SettingsStore;

namespace {

// The maker's pages are deployment values; an empty one opens nothing.
void openConfigured(const std::string& key) {
  std::string url = hs::Config::getString(key);
  if (url.empty()) {
    hs::Log::info("No address configured for " + key);
    return;
  }
  hs::Application::openURL(url);
}

}  // namespace

// Days count from 1 and the table from 0, so day 4 reads cash[3], 10000. The range check keeps the
// index within the six entries.
int MainMenuScript::dailyCash(int day) {
  static const int cash[] = {1000, 3000, 5000, 10000, 15000, 20000};
  return day >= 1 && day <= 6 ? cash[day - 1] : 0;
}

// Fractions are not rounded: 12.0 gives "12" but 12.5 gives "12.5".
std::string MainMenuScript::ageText(float value) {
  if (value >= 65.0f) return "65+";
  std::ostringstream out;
  out << value;  // a whole value prints without a decimal point
  return out.str();
}

// The age panel comes back each time the menu wakes until AgeConfirmed has stored its flag.
void MainMenuScript::awake() {
  if (SettingsStore::getInt(PrefKeys::AgeVerify, 0) != 0) {
    hs::setActive(AgePanel, false);
  } else {
    hs::setActive(AgePanel, true);
    invoke("HideHand", 2.0f);
  }
}

// The handler captures `this`, so the connection must not outlive the component; it is held only
// between onEnable and onDisable.
void MainMenuScript::onEnable() {
  claimConnection_ = hs::DailyRewards::onClaim.connect([this](int day) { OnClaimPrizeDailyReward(day); });
}

void MainMenuScript::onDisable() { claimConnection_.reset(); }

void MainMenuScript::onDestroy() {
  // Another menu may have taken over `instance` in its start() by now, and its pointer must stay.
  if (instance == this) instance = nullptr;
}

void MainMenuScript::start() {
  instance = this;
  SoundManager* sm = SoundManager::Instance();
  // Music that is already playing is left alone, so coming back to the menu does not start it
  // over.
  if (sm && sm->MainMenuSound && !sm->MainMenuSound->isPlaying()) sm->MainMenuSound->play();
  hs::AudioListener::setVolume(SettingsStore::getFloat(PrefKeys::Sound, 0.0f));
  if (SettingsStore::getInt(PrefKeys::MenuSoundSet, 0) == 0) {
    SettingsStore::setInt(PrefKeys::MenuSoundSet, 1);
    SettingsStore::setFloat(PrefKeys::Sound, 1.0f);
  }
  if (cashText) cashText->text = std::to_string(SettingsStore::getInt(PrefKeys::Cash, 0));
  hs::setActive(privacyDial, SettingsStore::getInt(PrefKeys::Privacy, 0) == 0);
  // Sets the button to match coinsForDoubleReward from the outset; with the default of 0 it is
  // hidden.
  offerDoubleReward();
  // The site behind the menu: the environment scene, loaded beside it.
  if (!hs::SceneManager::sceneByName("GameEnv")) hs::SceneManager::loadSceneAdditive("GameEnv");
}

void MainMenuScript::HideHand() { hs::setActive(hand, false); }

void MainMenuScript::SetAgeText() {
  if (!ageSlider) return;
  float v = ageSlider->value();
  if (AgeText) AgeText->text = ageText(v);
  // OK becomes usable once the value is above 0. At 0 the button is left in whatever state it has.
  if (v > 0.0f && OkBtnAgeSelector) OkBtnAgeSelector->interactable = true;
}

// Stores only that the question was answered, not the age. The panel is not closed here.
void MainMenuScript::AgeConfirmed() { SettingsStore::setInt(PrefKeys::AgeVerify, 1); }

void MainMenuScript::AcceptPrivacy() {
  SettingsStore::setInt(PrefKeys::Privacy, 1);
  hs::setActive(privacyDial, false);
}

// Nothing is stored on refusal, so the privacy dialog is shown again at the next start.
void MainMenuScript::Decline() { hs::Application::quit(); }

void MainMenuScript::privacyLink() { openConfigured("links.privacyPolicy"); }

void MainMenuScript::LikeClicked() { hs::Application::openURL("market://details?id=" + hs::Application::identifier()); }

void MainMenuScript::MoreAppsClicked() { openConfigured("links.developerPage"); }

void MainMenuScript::ShowExitdialouge() { hs::setActive(ExitDialouge, true); }

void MainMenuScript::ConfirmExit() { hs::Application::quit(); }

void MainMenuScript::PlayClicked() {
  hs::setActive(loading, true);
  // The delay leaves the loading panel on screen before the scene changes. The string has to
  // follow any renaming of LoadLevelSelection.
  invoke("LoadLevelSelection", 2.0f);
}

void MainMenuScript::LoadLevelSelection() { hs::SceneManager::loadScene("LevelSelection"); }

// These three only ask for a video. Cash and unlocks are granted in the reward handlers further
// down, so nothing may be paid here.
void MainMenuScript::ShowRewardedVideo() { requestRewardedVideo(2); }
void MainMenuScript::ShowRewardedVideoFreeVehicle() { requestRewardedVideo(17); }
void MainMenuScript::ShowRewardedVideoforDoubleReward() {
  // Checked here as well as on the button, because the operation can also be called by its
  // registered name.
  if (coinsForDoubleReward > 0) requestRewardedVideo(18);
}

// Relies on the GameEnv scene that start() loads beside the menu.
void MainMenuScript::activeScene() { hs::SceneManager::setActiveScene("GameEnv"); }

// Reads the balance back from DatabaseManager, so call it after the cash has changed, not before.
void MainMenuScript::showCash() {
  std::string cash = std::to_string(DatabaseManager::GetCash());
  if (cashText) cashText->text = cash;
  if (dailyrewardCoinsText) dailyrewardCoinsText->text = cash;
}

// The doubling video is offered only while this visit has claimed cash that
// has not been doubled yet: before a claim, on a later visit the same day, or
// after day 7 there is nothing to double.
void MainMenuScript::offerDoubleReward() {
  // The button does not follow coinsForDoubleReward by itself: call this after every change to
  // that field.
  bool offered = coinsForDoubleReward > 0;
  if (doubleRewardBtn) {
    doubleRewardBtn->interactable = offered;
    doubleRewardBtn->gameObject()->setActive(offered);
  }
}

void MainMenuScript::AddCashReward(int c) {
  // Replaces an earlier amount rather than adding to it: claims of 1000 and then 3000 without
  // doubling leave 3000 to double.
  coinsForDoubleReward = c;
  DatabaseManager::SetCash(c);
  showCash();
  offerDoubleReward();
}

// Days 1 to 6 pay cash, day 7 unlocks levels and vehicles, and any other number is ignored.
void MainMenuScript::OnClaimPrizeDailyReward(int day) {
  if (day >= 1 && day <= 6) {
    AddCashReward(dailyCash(day));
    return;
  }
  if (day != 7) return;
  // Day 7 pays no cash, so an amount left from an earlier claim is dropped and its offer
  // withdrawn.
  coinsForDoubleReward = 0;
  offerDoubleReward();
  SettingsStore::setInt(PrefKeys::AllLevels, 1);
  // Each vehicle gets its own flag in addition to the overall AllVehicles one set below.
  for (int n = 0; n < ProController::vehicleTypeCount; ++n) SettingsStore::setInt(PrefKeys::vehicleStatus(n), 1);
  SettingsStore::setInt(PrefKeys::AllVehicles, 1);
}

void MainMenuScript::DoubleRewardAdded() {
  // Uses the amount before it is cleared: after a day 3 claim, the same 5000 goes to SetCash a
  // second time. Clearing comes before offerDoubleReward(), which would otherwise keep the button
  // up.
  DatabaseManager::SetCash(coinsForDoubleReward);
  coinsForDoubleReward = 0;  // a claim doubles once
  offerDoubleReward();
  showCash();
}

// Leaves coinsForDoubleReward alone, so this 1000 never becomes part of a doubling.
void MainMenuScript::AddCashOnRewardedVideo() {
  DatabaseManager::SetCash(1000);
  if (cashText) cashText->text = std::to_string(DatabaseManager::GetCash());
}

// A second registered name for the same payout; a change to the amount above applies to both.
void MainMenuScript::Add1000CashOnRewardedVideo() { AddCashOnRewardedVideo(); }

// Unlocks vehicle number 4 alone, through the same per-vehicle flag that day 7 sets, and leaves
// AllVehicles untouched.
void MainMenuScript::SuccessRewardFreeVehicle() {
  SettingsStore::setInt(PrefKeys::FreeVehicleOffer, 1);
  SettingsStore::setInt(PrefKeys::vehicleStatus(4), 1);
}

namespace {
using M = MainMenuScript;
// Operation names are plain strings that must stay in step with their users, among them the names
// given to invoke() in awake() and PlayClicked().
const bool registered = hs::describe<M>("MainMenuScript")
                            .field("AgePanel", &M::AgePanel)
                            .field("ageSlider", &M::ageSlider)
                            .field("AgeText", &M::AgeText)
                            .field("OkBtnAgeSelector", &M::OkBtnAgeSelector)
                            .field("hand", &M::hand)
                            .field("privacyDial", &M::privacyDial)
                            .field("ExitDialouge", &M::ExitDialouge)
                            .field("loading", &M::loading)
                            .field("cashText", &M::cashText)
                            .field("dailyrewardCoinsText", &M::dailyrewardCoinsText)
                            .field("doubleRewardBtn", &M::doubleRewardBtn)
                            .field("coinsForDoubleReward", &M::coinsForDoubleReward)
                            .op("PlayClicked", &M::PlayClicked)
                            .op("LoadLevelSelection", &M::LoadLevelSelection)
                            .op("SetAgeText", &M::SetAgeText)
                            .op("AgeConfirmed", &M::AgeConfirmed)
                            .op("AcceptPrivacy", &M::AcceptPrivacy)
                            .op("Decline", &M::Decline)
                            .op("privacyLink", &M::privacyLink)
                            .op("LikeClicked", &M::LikeClicked)
                            .op("MoreAppsClicked", &M::MoreAppsClicked)
                            .op("ShowExitdialouge", &M::ShowExitdialouge)
                            .op("ConfirmExit", &M::ConfirmExit)
                            .op("ShowRewardedVideo", &M::ShowRewardedVideo)
                            .op("ShowRewardedVideoFreeVehicle", &M::ShowRewardedVideoFreeVehicle)
                            .op("ShowRewardedVideoforDoubleReward", &M::ShowRewardedVideoforDoubleReward)
                            .op("activeScene", &M::activeScene)
                            .op("HideHand", &M::HideHand)
                            .op("AddCashOnRewardedVideo", &M::AddCashOnRewardedVideo)
                            .op("Add1000CashOnRewardedVideo", &M::Add1000CashOnRewardedVideo)
                            .op("SuccessRewardFreeVehicle", &M::SuccessRewardFreeVehicle)
                            .op("DoubleRewardAdded", &M::DoubleRewardAdded)
                            .op("OnClaimPrizeDailyReward", &M::OnClaimPrizeDailyReward)
                            .op("AddCashReward", &M::AddCashReward)
                            .done();
}  // namespace
