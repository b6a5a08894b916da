/*
 * Schedules its own game object for destruction, kDelay after it is switched on.
 */
#include "game/ads/DestroyAdsLoadPannel.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"

void DestroyAdsLoadPannel::onEnable() { hs::destroy(gameObject(), kDelay); }

namespace {
const bool registered = hs::describe<DestroyAdsLoadPannel>("DestroyAdsLoadPannel").done();
}
