/*
 * Counts work reports on a progress bar and completes the mission when the bar is full. Each
 * FillingSand() call shrinks the load, adds to the count and raises the bar; start() publishes the
 * instance and resets the count.
 */
#include "game/machines/ConcreateMachineController.h"

#include "engine/core/Describe.h"
#include "engine/platform/Log.h"
#include "game/machines/WorkCounter.h"
#include "game/mission/GamePlayScript.h"

namespace {
constexpr float kStep = 0.012f;  // 84 reports fill the bar (the 84th by clamping)
}  // namespace

void ConcreateMachineController::start() {
  Instance = this;
  fillingsand = 0;
  if (GamePlayScript* g = GamePlayScript::instance) g->HideAllControls();
  // The level gives the bar; its background starts hidden on the mission's screen.
  WorkCounter::showBackground(filler);
}

void ConcreateMachineController::onDestroy() {
  // Clears the pointer only if it is still this object's, so a newer instance stays registered.
  if (Instance == this) Instance = nullptr;
}

void ConcreateMachineController::FillingSand() {
  if (mesh) {
    glm::vec3& s = mesh->transform().localScale;
    // Reads the bar before it is raised, so the load trails by one report: from an empty bar, the
    // first leaves the height at 1 and the second gives 0.988.
    s.y = 1.0f - WorkCounter::amount(filler);
  }
  fillingsand += 1;
  WorkCounter::raise(filler, kStep);
  // The exact comparison relies on the bar being clamped to 1.
  if (WorkCounter::amount(filler) == 1.0f && !GamePlayScript::GameComplete) {
    hs::Log::info("Level Complete");
    WorkCounter::complete();
  }
}

namespace {
using C = ConcreateMachineController;
const bool registered = hs::describe<C>("ConcreateMachineController")
                            .field("filler", &C::filler)
                            .field("mesh", &C::mesh)
                            .field("fillingsand", &C::fillingsand)
                            .op("FillingSand", &C::FillingSand)
                            .done();
}  // namespace
