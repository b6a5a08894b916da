#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/promo/CrossPromoSlot.h"

// The main menu's slot that promotes the maker's other apps. Cached as "Velquor_SelfCrossPromo.json" and
// "SelfCrossPromo_<i>.png"; logs with "SelfCrossPromo:".
class SelfCrossPromotionHandler : public hs::Component {
public:
  bool logOn = false;
  std::string configFileUrl;  // configuration "promo.SelfCrossPromotionHandler.configFileUrl" when set
  hs::Ref<hs::Image> PromoImage;
  hs::Ref<hs::Button> PlayBtn;
  hs::Ref<hs::GameObject> closeBtn;
  static bool _updatesChecked;  // false at the start of a run; one for the class

  SelfCrossPromotionHandler();
  void awake() override;
  void start() override;
  // The play button's click action: opens the store page of the app shown.
  void OpenStore(std::string appId);

  CrossPromoSlot& slot() { return slot_; }

private:
  CrossPromoSlot slot_;
};
