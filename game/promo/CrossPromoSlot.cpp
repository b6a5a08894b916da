#include "game/promo/CrossPromoSlot.h"

#include <random>

#include "engine/net/UrlResolve.h"
#include "engine/platform/Application.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Config.h"
#include "engine/platform/Log.h"
#include "engine/platform/SpriteRegistry.h"
#include "game/promo/StoreAddress.h"

namespace {

std::mt19937& randomEngine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

// The folder the shipped assets are in, as the base of relative addresses.
std::string assetsBaseUrl() {
  std::string dir = hs::Assets::directory();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return hs::fileUrlForPath(dir) + "/";
}

}  // namespace

CrossPromoSlot::CrossPromoSlot(hs::Component& owner, const CrossPromoVariant& variant, CrossPromoLayout layout)
    : owner_(owner), variant_(variant), layout_(layout), cache_(variant), limits_(CrossPromoLimits::fromConfig()) {}

void CrossPromoSlot::awake() {
  limits_ = CrossPromoLimits::fromConfig();
  std::string key = std::string("promo.") + variant_.className + ".configFileUrl";
  if (hs::Config::has(key)) *layout_.configFileUrl = hs::Config::getString(key);
}

void CrossPromoSlot::start() {
  if (cache_.configFileExists()) {
    loadConfig();
    owner_.startRoutine(updateUI(false));
    // A cached list that does not read shows nothing, and updateUI stops
    // before it would ask for a new one; a download is its only way back.
    if (!_currentDesc && !*variant_.updatesChecked) checkForUpdates();
  } else {
    checkForUpdates();
  }
  info(" data path: " + cache_.settingsFilePath());
}

void CrossPromoSlot::openStore(const std::string& appId) const { hs::Application::openURL(appDetailsUrl(appId)); }

std::shared_ptr<const CrossPromoDescriptor> CrossPromoSlot::parseResponse(const std::string& json) const {
  try {
    return capped(CrossPromoDescriptor::parseResponse(json));
  } catch (const std::exception&) {
    error(" Json parse error");
    return nullptr;
  }
}

std::shared_ptr<const CrossPromoDescriptor> CrossPromoSlot::capped(CrossPromoDescriptor desc) const {
  if (desc.AppsCount > limits_.maxApps) {
    desc.Items.resize(static_cast<size_t>(limits_.maxApps));
    desc.AppsCount = limits_.maxApps;
  }
  return std::make_shared<const CrossPromoDescriptor>(std::move(desc));
}

void CrossPromoSlot::loadConfig() {
  auto text = cache_.readDescriptor();
  _currentDesc = text ? parseResponse(*text) : nullptr;
}

void CrossPromoSlot::checkForUpdates() {
  *variant_.updatesChecked = true;
  owner_.startRoutine(DownloadJsonDescriptor());
}

// The cache as it is on disk now, read without a log line: a list that does
// not read has no version to compare, so it counts as no cache at all.
std::shared_ptr<const CrossPromoDescriptor> CrossPromoSlot::cachedDescriptor() const {
  auto text = cache_.configFileExists() ? cache_.readDescriptor() : std::nullopt;
  if (!text) return nullptr;
  try {
    return capped(CrossPromoDescriptor::parseResponse(*text));
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Picks the app to show and sets the slot up for it; the picture follows once decoded.
int CrossPromoSlot::pickApp(const CrossPromoDescriptor& desc) {
  std::uniform_int_distribution<int> pick(0, static_cast<int>(desc.Items.size()) - 1);
  randomNumberofApps = pick(randomEngine());
  id = desc.Items[randomNumberofApps].Id;
  // The game does not advertise itself.
  setShown(id != hs::Application::identifier());
  setClickAction(id);
  return randomNumberofApps;
}

void CrossPromoSlot::setShown(bool shown) const {
  if (hs::Image* image = layout_.PromoImage->get()) image->gameObject()->setActive(shown);
  if (hs::GameObject* close = layout_.closeButton->get()) close->setActive(shown);
}

// Replaces this slot's action rather than adding another: a refreshed slot
// would otherwise open one store page per refresh on a single click.
void CrossPromoSlot::setClickAction(const std::string& appId) const {
  hs::Button* button = layout_.PlayBtn->get();
  if (!button) return;
  std::string operation = std::string(variant_.className) + ".OpenStore";
  std::erase_if(button->onClick, [&](const hs::EventBinding& b) {
    return b.operation == operation && b.target.get() == owner_.gameObject();
  });
  if (!appId.empty()) button->onClick.push_back(getBtnAction(appId));
}

hs::EventBinding CrossPromoSlot::getBtnAction(const std::string& appId) const {
  hs::EventBinding action;
  action.target = owner_.gameObject();
  action.targetPath = owner_.gameObject()->path();
  action.operation = std::string(variant_.className) + ".OpenStore";
  action.arg = appId;
  action.hasArg = true;
  return action;
}

std::string CrossPromoSlot::spriteName(int index) const { return "data:" + cache_.iconFile(index); }

// A relative address (the development configuration's) names a file among the shipped assets.
std::string CrossPromoSlot::descriptorAddress() const {
  const std::string& configured = *layout_.configFileUrl;
  return configured.empty() ? std::string() : hs::resolveUrl(assetsBaseUrl(), configured);
}

std::string CrossPromoSlot::iconAddress(const std::string& iconUrl) const {
  if (iconUrl.empty()) return {};  // would resolve to the list itself
  std::string base = descriptorAddress();
  std::string url = hs::resolveUrl(base, iconUrl);
  // A list from a server may not point into this machine's files; a shipped one may.
  if (hs::urlScheme(url) == "file" && hs::urlScheme(base) != "file") return {};
  return url;
}

void CrossPromoSlot::info(const std::string& text) const {
  if (*layout_.logOn) hs::Log::info(variant_.logPrefix + text);
}

void CrossPromoSlot::error(const std::string& text) const { hs::Log::error(variant_.logPrefix + text); }
