#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/ads/AdSize.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hs {

// A banner of the first ad network: a strip at one edge or corner of the
// screen, drawn above the game once it has loaded. The local strip cannot be
// tapped through, so it never raises opening, closed or leaving-application.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
  static std::shared_ptr<BannerView> create(const std::string& adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;

  void loadAd(const AdRequest& request);
  void hide();
  void show();
  void destroy();

  bool isLoaded() const { return loaded_; }
  bool isVisible() const { return loaded_ && visible_ && !destroyed_; }
  bool isDestroyed() const { return destroyed_; }
  const std::string& adUnitId() const { return unitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  const AdRequest& lastRequest() const { return request_; }
  // The strip on screen (null until loaded and after destroy).
  GameObject* strip() const { return strip_.get(); }

  static constexpr int kSortingOrder = 29000;

private:
  BannerView(std::string adUnitId, AdSize size, AdPosition position)
      : unitId_(std::move(adUnitId)), size_(size), position_(position) {}
  void buildStrip();
  void syncStrip();

  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  AdRequest request_;
  int loadId_ = 0;
  bool loaded_ = false;
  bool visible_ = true;
  bool destroyed_ = false;
  Ref<GameObject> strip_;
};

}  // namespace hs
