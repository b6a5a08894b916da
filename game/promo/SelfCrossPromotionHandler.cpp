/*
 * Runs the self-promotion slot by handing its engine calls and store clicks to CrossPromoSlot. The
 * slot reads the component's image, buttons and address through pointers, and takes file names,
 * log prefix and update flag from kVariant.
 */
#include "game/promo/SelfCrossPromotionHandler.h"

#include "engine/core/Describe.h"

bool SelfCrossPromotionHandler::_updatesChecked = false;

namespace {

const CrossPromoVariant kVariant{"SelfCrossPromotionHandler", "Velquor_SelfCrossPromo.json", "SelfCrossPromo_", "SelfCrossPromo:", &SelfCrossPromotionHandler::_updatesChecked};

}  // namespace

// The close object is named closeBtn here, but it fills the same last place in the layout.
SelfCrossPromotionHandler::SelfCrossPromotionHandler() : slot_(*this, kVariant, {&logOn, &configFileUrl, &PromoImage, &PlayBtn, &closeBtn}) {}

void SelfCrossPromotionHandler::awake() { slot_.awake(); }
void SelfCrossPromotionHandler::start() { slot_.start(); }
void SelfCrossPromotionHandler::OpenStore(std::string appId) { slot_.openStore(appId); }

namespace {
// Registration happens as a side effect of initialising this constant, before any level data needs
// the type. The quoted names are data keys, so renaming one breaks the data that uses it.
const bool registered = hs::describe<SelfCrossPromotionHandler>("SelfCrossPromotionHandler")
                            .field("logOn", &SelfCrossPromotionHandler::logOn)
                            .field("configFileUrl", &SelfCrossPromotionHandler::configFileUrl)
                            .field("PromoImage", &SelfCrossPromotionHandler::PromoImage)
                            .field("PlayBtn", &SelfCrossPromotionHandler::PlayBtn)
                            .field("closeBtn", &SelfCrossPromotionHandler::closeBtn)
                            .op("OpenStore", &SelfCrossPromotionHandler::OpenStore)
                            .staticValue("_updatesChecked", &SelfCrossPromotionHandler::_updatesChecked)
                            .done();
}
