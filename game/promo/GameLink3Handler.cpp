/*
 * Forwards a component's life cycle and click action to a CrossPromoSlot that does the
 * downloading, caching and showing. The slot is told apart by the names in kVariant and by a flag
 * shared across the class.
 */
#include "game/promo/GameLink3Handler.h"

#include "engine/core/Describe.h"

bool GameLink3Handler::_updatesChecked = false;

namespace {

// The log prefix is the same as in other variants, so log lines alone do not tell which class
// wrote them.
const CrossPromoVariant kVariant{"GameLink3Handler", "GameLink3_NativeAds.json", "Gamelink3NativeAds_", "NativeAds:", &GameLink3Handler::_updatesChecked};

}  // namespace

// The slot keeps addresses, not values: fields filled in after construction are still seen when it
// reads them.
GameLink3Handler::GameLink3Handler() : slot_(*this, kVariant, {&logOn, &configFileUrl, &PromoImage, &PlayBtn, &closeButton}) {}

void GameLink3Handler::awake() { slot_.awake(); }
void GameLink3Handler::start() { slot_.start(); }
void GameLink3Handler::OpenStore(std::string appId) { slot_.openStore(appId); }

namespace {
const bool registered = hs::describe<GameLink3Handler>("GameLink3Handler")
                            .field("logOn", &GameLink3Handler::logOn)
                            .field("configFileUrl", &GameLink3Handler::configFileUrl)
                            .field("PromoImage", &GameLink3Handler::PromoImage)
                            .field("PlayBtn", &GameLink3Handler::PlayBtn)
                            .field("closeButton", &GameLink3Handler::closeButton)
                            .op("OpenStore", &GameLink3Handler::OpenStore)
                            .staticValue("_updatesChecked", &GameLink3Handler::_updatesChecked)
                            .done();
}
