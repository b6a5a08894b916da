/*
 * Registers the four slot classes with the engine through one template, as they differ only in
 * names. Initialising the constants below does the work, before anything looks a class up by name.
 */
#include "game/promo/CrossPromoHandlers.h"

#include "engine/core/Describe.h"

namespace {

// Names must be the set H was built from, or the class is registered under another one's name.
template <class H, const CrossPromoNames& Names>
bool describeHandler() {
  return hs::describe<H>(Names.className)
      .field("logOn", &H::logOn)
      .field("configFileUrl", &H::configFileUrl)
      .field("PromoImage", &H::PromoImage)
      .field("PlayBtn", &H::PlayBtn)
      .field(Names.closeField, &H::closeButton)
      .op("OpenStore", &H::OpenStore)
      .staticValue("_updatesChecked", &H::_updatesChecked)
      .done();
}

const bool selfRegistered = describeHandler<SelfCrossPromotionHandler, selfCrossPromotionNames>();
const bool gameLink2Registered = describeHandler<GameLink2Handler, gameLink2Names>();
const bool gameLink3Registered = describeHandler<GameLink3Handler, gameLink3Names>();
const bool iconLinkRegistered = describeHandler<IconLinkHandler, iconLinkNames>();

}  // namespace
