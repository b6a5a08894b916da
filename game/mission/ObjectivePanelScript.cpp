/*
 * Types the level's objective into the dialog bit by bit, unlocks OK when the text is out, and
 * raises OnObjectiveActive when OK closes the dialog. PlayText and ShowWhole share untyped_, the
 * text still to come, while typewriter_ lets an older routine notice that a newer one has started.
 * ShowObjectiveText and ShowObjectiveTextSecond skip the typing and set the text directly.
 */
#include "game/mission/ObjectivePanelScript.h"

#include "engine/core/Describe.h"
#include "engine/platform/Log.h"
#include "game/state/DatabaseManager.h"
#include "game/state/RunState.h"

void ObjectivePanelScript::awake() { instance = this; }

void ObjectivePanelScript::onDestroy() {
  // Clears only its own registration, so a panel that has registered since stays reachable.
  if (instance == this) instance = nullptr;
}

void ObjectivePanelScript::start() {
  curentLevel = DatabaseManager::GetLevelNo();
  // Levels count from 1 and the table from 0: level 4 reads index 3.
  const std::string* text = _objectives.text(RunState::modenum, curentLevel - 1);
  if (!text) {
    hs::Log::error("No objective for level " + std::to_string(curentLevel) + " of mode " +
                   std::to_string(RunState::modenum));
    return;
  }
  story = *text;
  startRoutine(PlayText());
}

hs::Routine ObjectivePanelScript::PlayText() {
  // A newer typewriter takes over the text; this one stops.
  const int mine = ++typewriter_;
  untyped_ = story;
  while (typewriter_ == mine && !untyped_.empty()) {
    if (ObjectiveText) ObjectiveText->text += untyped_.front();
    // The character leaves the rest before the wait, so a ShowWhole during the pause does not add
    // it twice. Forty characters take about two seconds.
    untyped_.erase(0, 1);
    co_await hs::WaitForSeconds{0.05};
  }
  if (typewriter_ == mine && OkBtn) OkBtn->interactable = true;
}

// A tap on the text while it types: the rest at once, and OK works now.
void ObjectivePanelScript::ShowWhole() {
  if (untyped_.empty()) return;
  if (ObjectiveText) ObjectiveText->text += untyped_;
  // Emptying the rest also ends the waiting PlayText loop when it next wakes.
  untyped_.clear();
  if (OkBtn) OkBtn->interactable = true;
}

void ObjectivePanelScript::showObjectForNextLevel(std::string str) {
  // PlayText only appends, so the old text has to go first; OK stays locked until the new one is
  // out.
  if (ObjectiveText) ObjectiveText->text.clear();
  if (OkBtn) OkBtn->interactable = false;
  story = std::move(str);
  startRoutine(PlayText());
}

void ObjectivePanelScript::OkClicked() {
  // The dialog is switched off before the event, so subscribers run with it already closed.
  if (objectiveDial) objectiveDial->setActive(false);
  if (OnObjectiveActive.hasSubscribers()) OnObjectiveActive.raise();
}

void ObjectivePanelScript::showAtOnce(const std::string* text, const std::string& what) {
  if (objectiveDial) objectiveDial->setActive(true);
  if (!text) {
    // A level asking for a text beyond its mode's list: keep what the dialog shows.
    hs::Log::error("No objective text " + what);
    return;
  }
  if (ObjectiveText) ObjectiveText->text = *text;
}

void ObjectivePanelScript::ShowObjectiveText(int no) {
  showAtOnce(_objectives.text(RunState::modenum, no), std::to_string(no));
}

void ObjectivePanelScript::ShowObjectiveTextSecond(int) {
  // The argument is ignored. The index comes from curentLevel, so start must have run: before that
  // it is -1 and the table answers null.
  showAtOnce(_objectives.text(RunState::modenum, curentLevel - 1), "for level " + std::to_string(curentLevel));
}

namespace {
using O = ObjectivePanelScript;
const bool registered = hs::describe<O>("ObjectivePanelScript")
                            .field("objectiveDial", &O::objectiveDial)
                            .field("ObjectiveText", &O::ObjectiveText)
                            .field("OkBtn", &O::OkBtn)
                            .field("_objectives", &O::_objectives)
                            .field("curentLevel", &O::curentLevel)
                            .field("story", &O::story)
                            .op("OkClicked", &O::OkClicked)
                            .op("ShowWhole", &O::ShowWhole)
                            .op("showObjectForNextLevel", &O::showObjectForNextLevel)
                            .op("ShowObjectiveText", &O::ShowObjectiveText)
                            .op("ShowObjectiveTextSecond", &O::ShowObjectiveTextSecond)
                            .done();
}  // namespace
