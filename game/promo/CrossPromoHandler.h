#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/promo/CrossPromoSlot.h"

// The names one promotion slot class is known by: its registered class, its
// cache files, its log prefix and the data name of its close button.
struct CrossPromoNames {
  const char* className;
  const char* descriptorFile;
  const char* iconPrefix;
  const char* logPrefix;
  const char* closeField;
};

// A promotion slot component: the four slot classes differ in their names
// only (CrossPromoHandlers.h), and the behaviour is CrossPromoSlot's.
template <const CrossPromoNames& Names>
class CrossPromoHandler : public hs::Component {
public:
  bool logOn = false;
  std::string configFileUrl;  // configuration "promo.<Class>.configFileUrl" when set
  hs::Ref<hs::Image> PromoImage;
  hs::Ref<hs::Button> PlayBtn;
  hs::Ref<hs::GameObject> closeButton;         // in data files under Names.closeField
  static inline bool _updatesChecked = false;  // false at the start of a run; one for the class

  CrossPromoHandler() : slot_(*this, variant(), {&logOn, &configFileUrl, &PromoImage, &PlayBtn, &closeButton}) {}
  void awake() override { slot_.awake(); }
  void start() override { slot_.start(); }
  // The play button's click action: opens the store page of the app shown.
  void OpenStore(std::string appId) { slot_.openStore(appId); }

  CrossPromoSlot& slot() { return slot_; }

private:
  static const CrossPromoVariant& variant() {
    static const CrossPromoVariant v{Names.className, Names.descriptorFile, Names.iconPrefix, Names.logPrefix,
                                     &_updatesChecked};
    return v;
  }
  CrossPromoSlot slot_;
};
