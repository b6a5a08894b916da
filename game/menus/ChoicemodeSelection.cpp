#include "game/menus/ChoicemodeSelection.h"

#include "engine/core/Describe.h"

void ChoicemodeSelection::awake() { instance = this; }

void ChoicemodeSelection::onDestroy() {
  if (instance == this) instance = nullptr;
}

namespace {
const bool registered = hs::describe<ChoicemodeSelection>("ChoicemodeSelection")
                            .staticValue("choiceModeName", &ChoicemodeSelection::choiceModeName)
                            .staticValue("ischoicemode", &ChoicemodeSelection::ischoicemode)
                            .staticValue("modenum", &ChoicemodeSelection::modenum)
                            .staticValue("totalLevelCount", &ChoicemodeSelection::totalLevelCount)
                            .done();
}
