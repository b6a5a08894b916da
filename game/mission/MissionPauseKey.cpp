/*
 * Each frame sets the button's key to work only while the mission has started, is not complete and
 * the time scale is not zero.
 */
#include "game/mission/MissionPauseKey.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/mission/GamePlayScript.h"

void MissionPauseKey::update() {
  if (hs::Button* button = gameObject()->getComponent<hs::Button>())
    button->keyEnabled = GamePlayScript::GameStart && !GamePlayScript::GameComplete && hs::Time::timeScale() != 0.0f;
}

namespace {
const bool registered = hs::describe<MissionPauseKey>("MissionPauseKey").done();
}
