// The cutter button of rock-cutting levels.
#include "engine/platform/Log.h"
#include "game/mission/GamePlayScript.h"
#include "game/sitetasks/RotateCutter.h"

void GamePlayScript::CutterFun() {
  if (RotateCutter::instance) RotateCutter::instance->ActiveCutter();
  else hs::Log::error("GamePlayScript: the cutter button was pressed in a level without a cutter (level defect)");
}
