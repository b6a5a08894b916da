/*
 * Forwards a menu click to the current sound manager, and stays silent when there is none.
 */
#include "game/menus/ClickSound.h"

#include "engine/core/Describe.h"
#include "game/state/SoundManager.h"

void ClickSound::Play() {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayButtonSound();
}

namespace {
const bool registered = hs::describe<ClickSound>("ClickSound").op("Play", &ClickSound::Play).done();
}
