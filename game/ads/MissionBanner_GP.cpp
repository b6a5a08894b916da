/*
 * Each enable requests a banner unless the device flag is set, while each disable destroys it
 * without checking the flag.
 */
#include "game/ads/MissionBanner_GP.h"

#include "engine/core/Describe.h"
#include "game/ads/AdMob_GP.h"
#include "game/ads/AdsIds_GP.h"

void MissionBanner_GP::onEnable() {
  if (!AdsIds_GP::isHuaweiDevice) AdMob_GP::RequestBanner();
}

void MissionBanner_GP::onDisable() { AdMob_GP::DestroyBanner(); }

namespace {
const bool registered = hs::describe<MissionBanner_GP>("MissionBanner_GP").done();
}
