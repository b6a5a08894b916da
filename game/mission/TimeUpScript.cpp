/*
 * Switches the video button's object on at each enable, so one hidden earlier is back when the
 * dialog reopens.
 */
#include "game/mission/TimeUpScript.h"

#include "engine/core/Describe.h"

void TimeUpScript::onEnable() {
  if (VideoBtn) VideoBtn->setActive(true);
}

namespace {
const bool registered = hs::describe<TimeUpScript>("TimeUpScript")
                            .field("VideoBtn", &TimeUpScript::VideoBtn)
                            .field("CashBtn", &TimeUpScript::CashBtn)
                            .done();
}
