/*
 * Gives site tasks one way to reach the mission controller, report level defects and handle bars
 * and the hook slider. Both completeMission and checkCount go through mission, which logs a
 * missing controller, and both do nothing once GameComplete is set.
 */
#include "game/mission/SiteRules.h"

#include <random>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/mission/GamePlayScript.h"

namespace site {

hs::GameObject* objectOf(const hs::Collider& other) { return other.gameObject(); }

bool tagged(const hs::Collider& other, std::string_view tag) {
  const hs::GameObject* o = other.gameObject();
  return o && o->tag == tag;
}

void levelDefect(const hs::Component& who, const std::string& what) {
  std::string where = who.gameObject() ? who.gameObject()->path() : std::string("?");
  hs::Log::error(who.typeName() + " on " + where + ": " + what + " (level defect)");
}

GamePlayScript* mission(const hs::Component& who) {
  if (!GamePlayScript::instance) levelDefect(who, "no mission controller");
  return GamePlayScript::instance;
}

void completeMission(const hs::Component& who) {
  // Tested before the controller is looked up, so a late call after the end is silent even when
  // the controller has gone.
  if (GamePlayScript::GameComplete) return;
  if (GamePlayScript* gp = mission(who)) gp->ShowGameComplete();
}

void setFill(const hs::Ref<hs::Image>& bar, float amount) {
  if (bar) bar->setFillAmount(amount);
}

// A missing bar reads as 0, just like an empty one.
float fillOf(const hs::Ref<hs::Image>& bar) { return bar ? bar->fillAmount() : 0.0f; }

}  // namespace site

namespace site {

void checkCount(const hs::Component& who) {
  if (GamePlayScript::GameComplete) return;
  if (GamePlayScript* gp = mission(who)) gp->CheckCount();
}

float randomRange(float min, float max) {
  // One generator serves all callers, so a draw depends on how many came before it; an added call
  // shifts the later results.
  static std::mt19937 generator(20240611u);
  // Swapped bounds are put in order, as the distribution requires: 5 and 2 draw between 2 and 5.
  if (max < min) std::swap(min, max);
  return std::uniform_real_distribution<float>(min, max)(generator);
}

void setHookSliderInteractable(bool interactable) {
  GamePlayScript* gp = GamePlayScript::instance;
  if (!gp || !gp->HukSlider) return;
  if (auto* slider = gp->HukSlider->getComponentInChildren<hs::Slider>(true)) slider->interactable = interactable;
}

}  // namespace site
