/*
 * Joins the icon slot's component to CrossPromoSlot, where the work is done. The constructor hands
 * over the variant and the fields' addresses, and the three methods then pass their calls on.
 */
#include "game/promo/IconLinkHandler.h"

#include "engine/core/Describe.h"

// Shared by the class's instances: once it is true, a slot started from its cache does not ask the
// server again.
bool IconLinkHandler::_updatesChecked = false;

namespace {

// Icon 2 of the list is cached as "IconAds_2.png". Changing a name here orphans files already
// cached.
const CrossPromoVariant kVariant{"IconLinkHandler", "icon_Ads.json", "IconAds_", "NativeAds:", &IconLinkHandler::_updatesChecked};

}  // namespace

IconLinkHandler::IconLinkHandler() : slot_(*this, kVariant, {&logOn, &configFileUrl, &PromoImage, &PlayBtn, &closeButton}) {}

void IconLinkHandler::awake() { slot_.awake(); }
void IconLinkHandler::start() { slot_.start(); }
void IconLinkHandler::OpenStore(std::string appId) { slot_.openStore(appId); }

namespace {
const bool registered = hs::describe<IconLinkHandler>("IconLinkHandler")
                            .field("logOn", &IconLinkHandler::logOn)
                            .field("configFileUrl", &IconLinkHandler::configFileUrl)
                            .field("PromoImage", &IconLinkHandler::PromoImage)
                            .field("PlayBtn", &IconLinkHandler::PlayBtn)
                            .field("closeButton", &IconLinkHandler::closeButton)
                            .op("OpenStore", &IconLinkHandler::OpenStore)
                            .staticValue("_updatesChecked", &IconLinkHandler::_updatesChecked)
                            .done();
}
