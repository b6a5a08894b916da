/*
 * Drives a mission from start to result with two static flags: GameStart lets the clock run and
 * GameComplete stops it. start picks the level's time, GameStartFun releases the clock, and update
 * counts down to the one-minute warning and then to failure. Completion, reached from CheckCount
 * among others, pays the reward and stores best time and progress. Both endings then step through
 * their pictures by delayed calls that name the next method as a string, so renaming such a method
 * means changing its string too.
 */
#include "game/mission/GamePlayScript.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/services/Analytics.h"
#include "engine/store/SettingsStore.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/state/BestTimes.h"
#include "game/state/DatabaseManager.h"
#include "game/state/PrefKeys.h"
#include "game/state/RunState.h"
#include "game/state/SoundManager.h"

using hs::SettingsStore;

// Truncation keeps the display at zero when the last frame carries the clock slightly below it:
// -0.02 gives t = 0 and "0 : 00". For 125.9, t is 125, m is 2 and s is 5, which gets the extra
// zero.
std::string missionClockText(float seconds) {
  int t = static_cast<int>(seconds);  // truncates toward zero
  int m = t / 60, s = t % 60;
  return std::to_string(m) + (s < 10 ? " : 0" : " : ") + std::to_string(s);
}

std::string GamePlayScript::progressionName() {
  return RunState::choiceModeName + "Level " + std::to_string(DatabaseManager::GetLevelNo());
}

void GamePlayScript::awake() {
  instance = this;
  hs::Time::setTimeScale(1.0f);
}

void GamePlayScript::onDestroy() {
  // A newer controller may already have set instance in its awake, and its pointer must survive
  // this one's end.
  if (instance == this) instance = nullptr;
}

// Gives the music back the full stored volume, which start lowers for the mission.
void GamePlayScript::onDisable() {
  if (SoundManager* sm = SoundManager::Instance(); sm && sm->MainMenuSound)
    sm->MainMenuSound->volume = SettingsStore::getFloat(PrefKeys::Sound, 0.0f);
}

void GamePlayScript::start() {
  hs::Analytics::progression(hs::Analytics::ProgressionStatus::Start, progressionName());
  count = 0;
  setText(objectsCounter, "0");
  float listener = SettingsStore::getFloat(PrefKeys::Sound, 0.0f);
  hs::AudioListener::setVolume(listener);
  if (SoundManager* sm = SoundManager::Instance(); sm && sm->MainMenuSound && !sm->MainMenuSound->isPlaying()) {
    sm->MainMenuSound->play();
    // Keeps the music well under the listener volume: a stored 1.0 gives 0.2, and 0.8 or less
    // gives silence.
    sm->MainMenuSound->volume = std::max(0.0f, listener - 0.8f);
  }
  // These flags are static and outlive the scene, so the last mission's values have to be cleared
  // here.
  GameStart = false;
  GameComplete = false;
  isPressureBrake = false;
  // The last mission's completion left the camera circling; a new mission drives again.
  hs::DrivingCamera::orbit = false;
  sandCount = 0;
  int n = DatabaseManager::GetLevelNo();
  setText(levelText, "Level" + std::to_string(n));
  if (n < 1 || n > static_cast<int>(LevelTime.size())) {
    // Without a time for the level there is no mission to run; the clock stays stopped.
    hs::Log::error("Level " + std::to_string(n) + " of " + RunState::choiceModeName +
                   " has no level time; the mission is not started");
    levelReady_ = false;
    return;
  }
  levelReady_ = true;
  // Zero-based here, while advanceProgress and NextClicked store the level's own number in the
  // same field.
  currentLevel = n - 1;
  currentTime = totalTime = LevelTime[n - 1];
  setText(TimeText, missionClockText(currentTime));
}

void GamePlayScript::GameStartFun() {
  if (!levelReady_) return;
  GameStart = true;
  hs::Time::setTimeScale(1.0f);
  hs::setActive(Controls, true);
}

void GamePlayScript::update() {
  if (GameStart && !GameComplete && currentTime > 0.0f) {
    currentTime -= hs::Time::deltaTime();
    setText(TimeText, missionClockText(currentTime));
    // lessTime makes the warning fire once per approach to a minute; an extension clears it, so
    // the warning can come again.
    if (currentTime <= 60.0f && !lessTime) {
      lessTime = true;
      if (TimeWarningSound) TimeWarningSound->play();
      ShowTimeUpDialouge();
    }
  } else if (GameStart && !GameComplete) {
    ShowGameOver();
    GameComplete = true;
  }
  if (hs::Input::getKeyDown("J")) ShowGameComplete();
}

void GamePlayScript::deactivateSoundObjects() {
  for (hs::GameObject* o : hs::SceneManager::findGameObjectsWithTag("mysounds")) o->setActive(false);
}

void GamePlayScript::ShowGameOver() {
  hs::Analytics::progression(hs::Analytics::ProgressionStatus::Fail, progressionName());
  deactivateSoundObjects();
  if (SoundManager* sm = SoundManager::Instance()) {
    if (sm->MainMenuSound) sm->MainMenuSound->stop();
    sm->PlaySfx(sm->failedClip);
    if (sm->CutterSound) sm->CutterSound->stop();
  }
  hs::setActive(failedImg, true);
  // A lost mission cannot be extended: the time-up offer goes with it.
  hs::setActive(TimeUpDialouge, false);
  GameComplete = true;
  hs::setActive(Controls, false);
  // The failure picture stays for 3 seconds: 1 until ShowAdGameOver, then 2 until GameOverFun
  // swaps it for the dialog.
  invoke("ShowAdGameOver", 1.0f);
}

void GamePlayScript::ShowAdGameOver() { invoke("GameOverFun", 2.0f); }

void GamePlayScript::GameOverFun() {
  hs::setActive(failedImg, false);
  hs::setActive(FailDialog, true);
}

void GamePlayScript::freezeVehicle() {
  hs::VehicleController* vehicle = hs::VehicleController::active();
  if (!vehicle) return;
  CurrentVehicle = vehicle->gameObject();
  // A kinematic body ignores forces, so the machine stands still while the camera circles it.
  if (hs::Rigidbody* body = vehicle->rigidbody()) body->setKinematic(true);
  if (SuccessParticles) {
    SuccessParticles->transform().setPosition(vehicle->transform().position());
    SuccessParticles->setActive(true);
  }
}

void GamePlayScript::ShowGameComplete() {
  SettingsStore::setInt(PrefKeys::LevelStars, 1);
  freezeVehicle();
  if (GameCompleteSound) GameCompleteSound->play();
  hs::setActive(TimeUpDialouge, false);
  deactivateSoundObjects();
  hs::setActive(Controls, false);
  if (SoundManager* sm = SoundManager::Instance()) {
    if (sm->MainMenuSound) sm->MainMenuSound->stop();
    if (sm->CutterSound) sm->CutterSound->stop();
  }
  GameComplete = true;
  hs::setActive(Map, false);
  hs::setActive(MapCam, false);
  hs::DrivingCamera::orbit = true;
  // The picture comes after 3 seconds and the continue button 2 seconds later, in
  // ActiveFinalPoint.
  invoke("ActiveCompleteImg", 3.0f);
  payReward();
  hs::Analytics::progression(hs::Analytics::ProgressionStatus::Complete, progressionName());
  if (RunState::ischoicemode) recordBestTime();
  if (RunState::ischoicemode) advanceProgress();
}

// The level grid shows it under the level's slot; a level never started (the
// J key at the briefing) has no time to show.
void GamePlayScript::recordBestTime() {
  if (!GameStart) return;
  BestTimes::record(RunState::choiceModeName, DatabaseManager::GetLevelNo(), static_cast<int>(totalTime - currentTime));
}

// With totalTime 600 and 420 left, e is 180 and totalCoins 2180; DoubleCashReward later reads
// totalCoins.
void GamePlayScript::payReward() {
  int e = static_cast<int>(totalTime - currentTime);
  setText(CashText, "2000");
  setText(CompleteTimeText, std::to_string(e));
  totalCoins = e + 2000;
  setText(TotalCoinsText, std::to_string(totalCoins));
  DatabaseManager::SetCash(totalCoins);
}

// Only finishing the highest open level raises the count: with 4 stored, level 4 stores 5, while a
// replay of level 2 returns early. A mode with nothing stored counts as 1, and its last level
// leaves the count alone.
void GamePlayScript::advanceProgress() {
  const std::string& mode = RunState::choiceModeName;
  totalLevels = SettingsStore::getInt(PrefKeys::openLevels(mode), 1);
  currentLevel = DatabaseManager::GetLevelNo();
  bool highest = currentLevel == totalLevels;
  // The mode's last level opens the next mode even when a skip has already
  // stored a count past it.
  bool lastOfMode = currentLevel == RunState::totalLevelCount;
  if (!highest && !lastOfMode) return;
  if (totalLevels == 10 || lastOfMode) openNextMode(mode);
  if (highest && !lastOfMode) {
    totalLevels += 1;
    SettingsStore::setInt(PrefKeys::openLevels(mode), totalLevels);
  }
}

void GamePlayScript::openNextMode(const std::string& mode) {
  if (mode == "FirstMode") SettingsStore::setInt(PrefKeys::SecondModeUnlocked, 1);
  if (mode == "SecondMode") SettingsStore::setInt(PrefKeys::ThirdModeUnlocked, 1);
}

void GamePlayScript::ActiveCompleteImg() {
  hs::setActive(completeImg, true);
  invoke("ActiveFinalPoint", 2.0f);
}

void GamePlayScript::ActiveFinalPoint() {
  hs::setActive(FinalPoint, true);
  hs::setActive(CarCam, false);
  hs::setActive(completeImg, false);
  hs::setActive(ContinueBtn, true);
}

void GamePlayScript::ShowAdGameComplete() { invoke("GameCompleteFun", 1.0f); }

void GamePlayScript::GameCompleteFun() {
  hs::setActive(CompleteDialog, true);
  hs::setActive(completeImg, false);
}

void GamePlayScript::CheckCount() {
  count += 1;
  setText(objectsCounter, std::to_string(count));
  // Equality, not a minimum, so counts past the total cannot complete the mission again. count is
  // raised first, so a total of 0 is never met.
  if (count == TotalCount) ShowGameComplete();
}

void GamePlayScript::setText(const TextRef& text, const std::string& value) {
  if (text) text->text = value;
}

void GamePlayScript::showCounter(const std::string& totalText) {
  setText(TotalobjectsCounterText, totalText);
  hs::setActive(CountObjectPanel, true);
}

// Sets only the total; count goes back to 0 in start.
void GamePlayScript::startCounter(int total) {
  TotalCount = total;
  showCounter("/ " + std::to_string(total));
}
