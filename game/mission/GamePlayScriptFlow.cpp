// The mission controller's dialogs: time-up extensions, video rewards, pause
// and the scene changes out of the mission.
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "game/mission/GamePlayScript.h"
#include "game/state/DatabaseManager.h"
#include "game/state/PrefKeys.h"
#include "game/state/PrefsManger.h"
#include "game/state/RunState.h"
#include "game/state/SoundManager.h"

using hs::SettingsStore;

// Sells 300 seconds for 500 cash. The balance is tested before anything changes, so 499 brings
// only the notice. Clearing lessTime lets the one-minute warning fire again: 45 seconds left
// become 345.
void GamePlayScript::Add10Minutes() {
  if (GameComplete) return;  // an ended mission sells no time
  int c = SettingsStore::getInt(PrefKeys::Cash, 0);
  if (c < 500) {
    startRoutine(NoCashRoutine());
    return;
  }
  SettingsStore::setInt(PrefKeys::Cash, c - 500);
  setText(CashText, std::to_string(c - 500));
  currentTime += 300.0f;
  hs::setActive(TimeUpDialouge, false);
  lessTime = false;
}

hs::Routine GamePlayScript::NoCashRoutine() {
  hs::setActive(NoCashimage, true);
  co_await hs::WaitForSeconds{1.5};
  hs::setActive(NoCashimage, false);
}

void GamePlayScript::Add10MintsOnVideo() {
  if (GameComplete) return;
  currentTime += 300.0f;
  hs::setActive(TimeUpDialouge, false);
  lessTime = false;
}

void GamePlayScript::ShowTimeUpGameOver() {
  hs::setActive(TimeUpDialouge, false);
  // If the mission has already ended, a second ShowGameOver would report the failure twice and
  // replay its sequence.
  if (!GameComplete) ShowGameOver();
}

void GamePlayScript::ShowTimeUpDialouge() { hs::setActive(TimeUpDialouge, true); }

void GamePlayScript::FillerFun(float val) {
  if (timeUpbar) timeUpbar->setFillAmount(val);
}

void GamePlayScript::DoubleCashReward() {
  if (doubleCoins) doubleCoins->interactable = false;
  setText(TotalCoinsText, std::to_string(2 * totalCoins));
  // payReward has already passed the single amount, so the same amount goes in again, not the
  // doubled one on the label.
  DatabaseManager::SetCash(totalCoins);
}

void GamePlayScript::SkipLevelOnVideo() {
  const std::string key = PrefKeys::openLevels(RunState::choiceModeName);
  totalLevels = SettingsStore::getInt(key, 1);
  int n = DatabaseManager::GetLevelNo();
  currentLevel = n;
  // Only the highest open level moves the count, so skipping a replayed one just goes on. Skipping
  // level 10 stores 11, the count past the end that advanceProgress allows for.
  if (n <= 10 && n == totalLevels) {
    totalLevels = n + 1;
    SettingsStore::setInt(key, totalLevels);
  }
  NextClicked();
}

void GamePlayScript::UnlockVehicleOnRewardedVideo() {
  SettingsStore::setInt(PrefKeys::vehicleStatus(5), 1);
  PrefsManger::SetVehicleStatus(5, 1);
  // Raised after both writes, so subscribers that read the status find the new value.
  if (OnProWatchVideoVehicle.hasSubscribers()) OnProWatchVideoVehicle.raise();
}

// levelName is taken by value because the coroutine outlives its caller; a reference could dangle
// across the two-second wait.
hs::Routine GamePlayScript::LoadNextScene(std::string levelName) {
  hs::setActive(Loading, true);
  co_await hs::WaitForSeconds{2.0};
  hs::SceneManager::loadScene(levelName);
}

void GamePlayScript::NextClicked() {
  int n = DatabaseManager::GetLevelNo() + 1;
  currentLevel = n;
  DatabaseManager::SetLevelNo(n, RunState::choiceModeName);
  if (RunState::choiceModeName == "ThirdMode" && totalLevels == 10) {
    RunState::ischoicemode = false;
    startRoutine(LoadNextScene("MainMenu"));
  } else if (n > RunState::totalLevelCount) {
    // With ten levels in FirstMode, finishing level 10 makes n 11 and leads here; level 9 makes n
    // 10 and goes on to GamePlay.
    RunState::ischoicemode = false;
    startRoutine(LoadNextScene("LevelSelection"));
  } else {
    RunState::ischoicemode = true;
    startRoutine(LoadNextScene("GamePlay"));
  }
}

void GamePlayScript::RestartClicked() {
  // A restart out of a pause finds the time scale at 0.
  hs::Time::setTimeScale(1.0f);
  startRoutine(LoadNextScene("GamePlay"));
}

void GamePlayScript::HomeClicked() {
  hs::Time::setTimeScale(1.0f);
  startRoutine(LoadNextScene("MainMenu"));
  RunState::ischoicemode = false;
}

void GamePlayScript::pausebuttonclicked() {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySfx(sm->pausedClip);
  hs::setActive(PauseDialouge, true);
  hs::Time::setTimeScale(0.0f);
  hs::AudioListener::setVolume(0.0f);
}

void GamePlayScript::ResumeGame() {
  hs::Time::setTimeScale(1.0f);
  // The pause muted the listener, so the volume is read back from the settings.
  hs::AudioListener::setVolume(SettingsStore::getFloat(PrefKeys::Sound, 0.0f));
}
