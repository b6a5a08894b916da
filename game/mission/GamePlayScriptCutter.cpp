// The cutter button of rock-cutting levels.
#include "engine/platform/Log.h"
#include "game/mission/CutterSwitch.h"
#include "game/mission/GamePlayScript.h"

void GamePlayScript::CutterFun() {
  if (!CutterSwitch::toggle())
    hs::Log::error("GamePlayScript: the cutter button was pressed in a level without a cutter (level defect)");
}
