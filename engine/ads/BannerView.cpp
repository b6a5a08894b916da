/*
 * Turns an answered ad load into a strip of UI and keeps its visibility in step with the banner's
 * flags. loadAd queues a request with LocalAdNetwork; the answer comes from the frame loop, marks
 * the banner loaded, builds the strip and only then raises OnAdLoaded. show, hide and that answer
 * all end in syncStrip, which applies isVisible to the object, so a hide made while loading is
 * remembered. destroy is final: later loads return at once.
 */
#include "engine/ads/BannerView.h"

#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hs {
namespace {

// Where the strip hangs, in layout terms (y grows down).
glm::vec2 anchorOf(AdPosition p) {
  switch (p) {
    case AdPosition::Top:
      return {0.5f, 0.0f};
    case AdPosition::Bottom:
      return {0.5f, 1.0f};
    case AdPosition::TopLeft:
      return {0.0f, 0.0f};
    case AdPosition::TopRight:
      return {1.0f, 0.0f};
    case AdPosition::BottomLeft:
      return {0.0f, 1.0f};
    case AdPosition::BottomRight:
      return {1.0f, 1.0f};
    case AdPosition::Center:
      return {0.5f, 0.5f};
  }
  // Reached only for a value outside the enum, which then hangs at bottom centre.
  return {0.5f, 1.0f};
}

}  // namespace

std::shared_ptr<BannerView> BannerView::create(const std::string& adUnitId, AdSize size, AdPosition position) {
  return std::shared_ptr<BannerView>(new BannerView(adUnitId, size, position));
}

BannerView::~BannerView() {
  if (loadId_) LocalAdNetwork::cancel(loadId_);
  if (GameObject* s = strip_.get()) hs::destroy(s);
}

void BannerView::loadAd(const AdRequest& request) {
  if (destroyed_) return;
  // A newer request replaces the one in flight, so a banner waits for one answer at most.
  if (loadId_) LocalAdNetwork::cancel(loadId_);
  request_ = request;
  // The queued callback holds a weak pointer, so a pending load does not keep the banner alive.
  std::weak_ptr<BannerView> weak = weak_from_this();
  loadId_ = LocalAdNetwork::requestLoad(LocalAdNetwork::kFirst, unitId_, [weak](bool filled, const std::string& error) {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    // Cleared before any event is raised: a handler may call loadAd again, and its new id must not
    // be overwritten.
    self->loadId_ = 0;
    if (!filled) return self->OnAdFailedToLoad.raise(error);
    self->loaded_ = true;
    self->buildStrip();
    self->OnAdLoaded.raise();
  });
}

void BannerView::buildStrip() {
  if (strip_) return syncStrip();
  // Laid out in density-independent pixels: the canvas's reference size is the
  // screen divided by the device's pixel scale.
  double scale = std::max(0.1, Config::getNumber("device.pixel_scale", 1.0));
  // With a pixel scale of 2, a 1080 by 1920 screen is laid out as 540 by 960. The floor of 0.1
  // keeps a zero or negative setting out of the division.
  glm::vec2 screen = Application::screenSize() / static_cast<float>(scale);
  GameObject* root = SceneManager::persistentScene().addRoot(std::make_unique<GameObject>("AdBanner"));
  auto* rootRect = root->addComponent<RectTransform>();
  rootRect->anchorMin = {0, 0};
  rootRect->anchorMax = {1, 1};
  rootRect->sizeDelta = {0, 0};
  auto* canvas = root->addComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->referenceResolution = screen;
  auto owned = std::make_unique<GameObject>("Banner");
  GameObject* banner = owned.get();
  root->takeChild(std::move(owned));
  auto* rt = banner->addComponent<RectTransform>();
  glm::vec2 a = anchorOf(position_);
  // Sharing one point between anchors and pivot pins the strip's own corner or edge to the
  // screen's: BottomRight gives {1, 1} for both, so the strip grows inward.
  rt->anchorMin = rt->anchorMax = rt->pivot = a;
  // Stretched anchors already span the parent's width, so sizeDelta.x below adds 0 to it.
  if (size_.fullWidth()) {
    rt->anchorMin.x = 0.0f;
    rt->anchorMax.x = 1.0f;
  }
  rt->sizeDelta = {size_.fullWidth() ? 0.0f : static_cast<float>(size_.width), static_cast<float>(size_.height)};
  banner->addComponent<Image>()->color = {0.95f, 0.95f, 0.95f, 1.0f};
  auto* text = banner->addComponent<Text>();
  text->text = "Test Ad banner";
  text->fontSize = 20;
  text->color = {0.1f, 0.1f, 0.1f, 1.0f};
  strip_ = root;
  syncStrip();
}

void BannerView::syncStrip() {
  if (GameObject* s = strip_.get()) s->setActive(isVisible());
}

void BannerView::hide() {
  visible_ = false;
  syncStrip();
}

void BannerView::show() {
  visible_ = true;
  syncStrip();
}

void BannerView::destroy() {
  if (loadId_) LocalAdNetwork::cancel(loadId_);
  loadId_ = 0;
  destroyed_ = true;
  loaded_ = false;
  if (GameObject* s = strip_.get()) hs::destroy(s);
  strip_ = nullptr;
}

}  // namespace hs
