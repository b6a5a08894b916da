// The heads-up helpers that machines and site tasks share: filler bar, hint
// line, hint hand, fade, camera shake and the driving controls.
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/services/Tween.h"
#include "engine/store/SettingsStore.h"
#include "game/mission/GamePlayScript.h"
#include "game/state/SoundManager.h"

void GamePlayScript::FillFillerBar(float val) {
  if (Stonefiller) Stonefiller->setFillAmount(val);
}

void GamePlayScript::SandFun() {
  show(StoneFillerBg, true);
  sandCount += 1;
  float fill = Stonefiller ? Stonefiller->fillAmount() : 0.0f;
  hs::Tween::value(this, fill, fill + 0.2f, hs::Tween::defaultDuration, "FillFillerBar");
  if (sandCount >= 5 && !GameComplete) {
    Sprint(false);
    GameComplete = true;
    hs::Tween::value(this, fill, 1.0f, hs::Tween::defaultDuration, "FillFillerBar");
    ShowGameComplete();
  }
}

void GamePlayScript::PlantsFun() {
  show(StoneFillerBg, true);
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

hs::Routine GamePlayScript::ActiveTruckHand() {
  GamePlayScript* self = instance;
  if (!self) co_return;
  if (!self->istreehandActive) {
    self->istreehandActive = true;
    self->show(self->TruckHand, true);
  }
  co_await hs::WaitForSeconds{3.0};
  if (instance == self) self->show(self->TruckHand, false);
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
  self->show(self->FadePanel, true);
  co_await hs::WaitForSeconds{1.5};
  if (instance == self) self->show(self->FadePanel, false);
}

void GamePlayScript::DoShake() {
  if (CamShake) CamShake->addStress(0.15f);
}

void GamePlayScript::ActiveCarControls() { show(CarControls, true); }
void GamePlayScript::HideCarControls() { show(CarControls, false); }

void GamePlayScript::HideAllControls() {
  show(TruckControls, false);
  show(CraneControls, false);
  show(LifterControls, false);
  show(DiggerControls, false);
}

void GamePlayScript::Sprint(bool status) {
  SoundManager* sm = SoundManager::Instance();
  if (!sm || !sm->Nos) return;
  if (status) sm->Nos->play();
  else sm->Nos->stop();
}

void GamePlayScript::PressureBrake(bool status) { isPressureBrake = status; }

void GamePlayScript::LikeClicked() {
  hs::Application::openURL("market://details?id=" + hs::Application::identifier());
  hs::SettingsStore::setInt("AlreadyRated", 1);
}

void GamePlayScript::activeScene() { hs::SceneManager::setActiveScene("GameEnv"); }
