#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpDownload.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventBinding.h"
#include "engine/ui/Image.h"
#include "game/promo/CoroutineWithData.h"
#include "game/promo/CrossPromoCache.h"
#include "game/promo/CrossPromoDescriptor.h"
#include "game/promo/CrossPromoLimits.h"
#include "game/promo/CrossPromoVariant.h"

// The layout fields of a slot component, which the shared behaviour reads
// where the component keeps them.
struct CrossPromoLayout {
  bool* logOn;
  std::string* configFileUrl;
  hs::Ref<hs::Image>* PromoImage;
  hs::Ref<hs::Button>* PlayBtn;
  hs::Ref<hs::GameObject>* closeButton;
};

// What the four promotion slot classes share: fill the slot from the cached
// list at once, refresh the list once a run per class, download the icons
// that are missing, show one app at random and open its store page on a
// click. The component that owns it runs its routines.
class CrossPromoSlot {
public:
  CrossPromoSlot(hs::Component& owner, const CrossPromoVariant& variant, CrossPromoLayout layout);

  // Reads the configured list address ("promo.<Class>.configFileUrl"); the
  // layout's value stays when the configuration has none.
  void awake();
  void start();
  // What a click on the play button does.
  void openStore(const std::string& appId) const;

  const CrossPromoCache& cache() const { return cache_; }
  const CrossPromoVariant& variant() const { return variant_; }

  // Written only by the slot.
  std::shared_ptr<const CrossPromoDescriptor> _currentDesc;
  int randomNumberofApps = 0;
  std::string id;

private:
  std::shared_ptr<const CrossPromoDescriptor> parseResponse(const std::string& json) const;
  // The list as used: its first promo.maxApps apps.
  std::shared_ptr<const CrossPromoDescriptor> capped(CrossPromoDescriptor desc) const;
  void loadConfig();
  void checkForUpdates();
  hs::Routine DownloadJsonDescriptor();
  // updateNativeAds in the three NativeAds classes; one behaviour.
  hs::Routine updateMoreAppsPage(std::string responseJson);
  hs::Routine updateUI(bool forceReplace);
  hs::Routine downloadImage(std::string iconUrl, CoroutineWithData<std::string>::Yield yield);
  hs::EventBinding getBtnAction(const std::string& appId) const;

  void commitVersion(const CrossPromoDescriptor& fresh, int oldCount, const std::string& text,
                     const std::map<int, std::string>& icons);
  hs::Routine showApp(std::shared_ptr<const CrossPromoDescriptor> desc);
  int pickApp(const CrossPromoDescriptor& desc);
  void setShown(bool shown) const;
  void setClickAction(const std::string& appId) const;
  std::shared_ptr<const CrossPromoDescriptor> cachedDescriptor() const;
  std::string spriteName(int index) const;
  std::string descriptorAddress() const;
  std::string iconAddress(const std::string& iconUrl) const;
  std::shared_ptr<hs::HttpDownload> startDownload(const std::string& url) const;
  void info(const std::string& text) const;
  void error(const std::string& text) const;

  hs::Component& owner_;
  const CrossPromoVariant& variant_;
  CrossPromoLayout layout_;
  CrossPromoCache cache_;
  CrossPromoLimits limits_;
};
