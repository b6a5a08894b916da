// The heads-up helpers that machines and site tasks share: filler bar, hint
// line, hint hand, fade, camera shake and the driving controls.
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/services/Tween.h"
#include "engine/store/SettingsStore.h"
#include "game/mission/GamePlayScript.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundManager.h"

// The tweens in SandFun and PlantsFun name this method as a string, so the name and those strings
// must change together.
void GamePlayScript::FillFillerBar(float val) {
  if (Stonefiller) Stonefiller->setFillAmount(val);
}

// Each call adds a fifth, and the fifth call completes the mission. fill is the bar's present
// amount, so a call arriving during a tween starts from a partly risen bar; the last tween goes to
// 1.0 to end full regardless.
void GamePlayScript::SandFun() {
  hs::setActive(StoneFillerBg, true);
  sandCount += 1;
  float fill = Stonefiller ? Stonefiller->fillAmount() : 0.0f;
  hs::Tween::value(this, fill, fill + 0.2f, hs::Tween::defaultDuration, "FillFillerBar");
  if (sandCount >= 5 && !GameComplete) {
    Sprint(false);
    // Set before ShowGameComplete so that further calls here cannot complete the mission again.
    GameComplete = true;
    hs::Tween::value(this, fill, 1.0f, hs::Tween::defaultDuration, "FillFillerBar");
    ShowGameComplete();
  }
}

// Shares sandCount with SandFun but needs 100 calls at 0.01 each, steps small enough to set
// without a tween.
void GamePlayScript::PlantsFun() {
  hs::setActive(StoneFillerBg, true);
  if (SoundManager* sm = SoundManager::Instance()) sm->PlantsSound();
  sandCount += 1;
  if (Stonefiller) Stonefiller->setFillAmount(Stonefiller->fillAmount() + 0.01f);
  if (sandCount >= 100 && !GameComplete) {
    GameComplete = true;
    float fill = Stonefiller ? Stonefiller->fillAmount() : 0.0f;
    hs::Tween::value(this, fill, 1.0f, hs::Tween::defaultDuration, "FillFillerBar");
    ShowGameComplete();
  }
}

void GamePlayScript::ShowText(std::string s) { startRoutine(ShowTextRoutine(std::move(s))); }

hs::Routine GamePlayScript::ShowTextRoutine(std::string s) {
  setText(objText, s);
  co_await hs::WaitForSeconds{2.0};
  setText(objText, "");
}

// istreehandActive makes the hand a one-time hint: a second call, or one after ActiveTreeHand,
// does not show it.
hs::Routine GamePlayScript::ActiveTruckHand() {
  GamePlayScript* self = instance;
  if (!self) co_return;
  if (!self->istreehandActive) {
    self->istreehandActive = true;
    hs::setActive(self->TruckHand, true);
  }
  co_await hs::WaitForSeconds{3.0};
  // The mission may have been destroyed or replaced during the wait, so self is used only if it is
  // still the instance.
  if (instance == self) hs::setActive(self->TruckHand, false);
}

void GamePlayScript::ActiveTreeHand() { istreehandActive = true; }

hs::Routine GamePlayScript::ActiveTapHand() {
  co_await hs::WaitForSeconds{2.0};
  istreehandActive = true;
  co_await hs::WaitForSeconds{2.0};
}

void GamePlayScript::Fading() { startRoutine(FadingRoutine()); }

hs::Routine GamePlayScript::FadingRoutine() {
  GamePlayScript* self = instance;
  if (!self) co_return;
  hs::setActive(self->FadePanel, true);
  co_await hs::WaitForSeconds{1.5};
  if (instance == self) hs::setActive(self->FadePanel, false);
}

void GamePlayScript::DoShake() {
  if (CamShake) CamShake->addStress(0.15f);
}

void GamePlayScript::ActiveCarControls() { hs::setActive(CarControls, true); }
void GamePlayScript::HideCarControls() { hs::setActive(CarControls, false); }

// CarControls is left alone; HideCarControls handles it.
void GamePlayScript::HideAllControls() {
  hs::setActive(TruckControls, false);
  hs::setActive(CraneControls, false);
  hs::setActive(LifterControls, false);
  hs::setActive(DiggerControls, false);
}

// Switches only the Nos sound; nothing here changes the vehicle's speed.
void GamePlayScript::Sprint(bool status) {
  SoundManager* sm = SoundManager::Instance();
  if (!sm || !sm->Nos) return;
  if (status) sm->Nos->play();
  else sm->Nos->stop();
}

void GamePlayScript::PressureBrake(bool status) { isPressureBrake = status; }

void GamePlayScript::LikeClicked() {
  hs::Application::openURL("market://details?id=" + hs::Application::identifier());
  // Stored as soon as the store page is requested, whether or not a rating follows.
  hs::SettingsStore::setInt(PrefKeys::AlreadyRated, 1);
}

void GamePlayScript::activeScene() { hs::SceneManager::setActiveScene("GameEnv"); }
