/*
 * Binds a promotion component to the shared CrossPromoSlot. The engine's awake and start calls and
 * the button's OpenStore go straight to the slot, which works on this component's fields through
 * the addresses it is given. What is particular to this class sits in kVariant.
 */
#include "game/promo/GameLink2Handler.h"

#include "engine/core/Describe.h"

bool GameLink2Handler::_updatesChecked = false;

namespace {

// File names must differ from the other variants', or the slots would overwrite each other's
// cache. Icon 0 is "Gamelink2NativeAds_0.png".
const CrossPromoVariant kVariant{"GameLink2Handler", "GameLink2_NativeAds.json", "Gamelink2NativeAds_", "NativeAds:", &GameLink2Handler::_updatesChecked};

}  // namespace

GameLink2Handler::GameLink2Handler() : slot_(*this, kVariant, {&logOn, &configFileUrl, &PromoImage, &PlayBtn, &closeButton}) {}

void GameLink2Handler::awake() { slot_.awake(); }
void GameLink2Handler::start() { slot_.start(); }
void GameLink2Handler::OpenStore(std::string appId) { slot_.openStore(appId); }

namespace {
// The registered name must stay equal to className above, which the click binding uses.
const bool registered = hs::describe<GameLink2Handler>("GameLink2Handler")
                            .field("logOn", &GameLink2Handler::logOn)
                            .field("configFileUrl", &GameLink2Handler::configFileUrl)
                            .field("PromoImage", &GameLink2Handler::PromoImage)
                            .field("PlayBtn", &GameLink2Handler::PlayBtn)
                            .field("closeButton", &GameLink2Handler::closeButton)
                            .op("OpenStore", &GameLink2Handler::OpenStore)
                            .staticValue("_updatesChecked", &GameLink2Handler::_updatesChecked)
                            .done();
}
