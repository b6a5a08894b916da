#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpDownloads.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/platform/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/promo/CrossPromoHandlers.h"
#include "tests/engine/platform/PngBytes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunGame.h"

// The four slot classes with the names their caches and log lines carry.
struct PromoVariant {
  const char* cls;
  const char* descriptorFile;
  const char* iconPrefix;
  const char* logPrefix;
  const char* closeField;
};

inline const PromoVariant kSelfPromo{"SelfCrossPromotionHandler", "Velquor_SelfCrossPromo.json", "SelfCrossPromo_",
                                     "SelfCrossPromo:", "closeBtn"};
inline const PromoVariant kGameLink2{"GameLink2Handler", "GameLink2_NativeAds.json", "Gamelink2NativeAds_",
                                     "NativeAds:", "closeButton"};
inline const PromoVariant kGameLink3{"GameLink3Handler", "GameLink3_NativeAds.json", "Gamelink3NativeAds_",
                                     "NativeAds:", "closeButton"};
inline const PromoVariant kIconLink{"IconLinkHandler", "icon_Ads.json", "IconAds_", "NativeAds:", "closeButton"};

// One published list: its apps, their icons and the descriptor text.
struct PromoList {
  int version = 1;
  std::vector<std::string> ids;
  std::vector<std::string> icons;      // PNG bytes
  std::vector<hs::test::Rgba> colors;  // each icon's one colour
  std::string text;
};

// A slot of any class in a small scene, a loopback server for its list and
// icons, and a fresh data folder, as on a first start of the game.
class CrossPromoFixture : public hs::test::EngineFixture {
protected:
  static constexpr const char* kGameId = "com.heavysite.construction";

  void SetUp() override {
    EngineFixture::SetUp();
    dataDir = hs::test::freshDataFolder("promo");
    ASSERT_TRUE(hs::Application::setDataFolder(dataDir));
    hs::Application::reset();
    hs::Config::clear();
    hs::Config::set("app.identifier", kGameId);
    newRun();
  }
  void TearDown() override {
    EngineFixture::TearDown();  // ends the routines, which cancels their downloads
    hs::HttpDownloads::waitAll(5);
    hs::Config::clear();
    hs::SpriteRegistry::clear();
    std::filesystem::remove_all(dataDir);
  }

  // What a restart of the game resets: the scenes and the class-wide flags.
  void newRun() {
    hs::Engine::get().reset();
    SelfCrossPromotionHandler::_updatesChecked = false;
    GameLink2Handler::_updatesChecked = false;
    GameLink3Handler::_updatesChecked = false;
    IconLinkHandler::_updatesChecked = false;
    hs::SpriteRegistry::clear();
    hs::Log::clearHistory();
  }

  // A list of `count` apps; icon i is (4 + i) × 3 pixels of a colour of its own.
  static PromoList makeList(int version, int count, const std::string& tag, const std::string& iconBase) {
    PromoList list;
    list.version = version;
    nlohmann::json apps = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
      list.ids.push_back("com.velquor." + tag + std::to_string(i));
      hs::test::Rgba color{static_cast<std::uint8_t>(version * 20), static_cast<std::uint8_t>(i * 30),
                           static_cast<std::uint8_t>(tag.size() * 10), 255};
      list.colors.push_back(color);
      list.icons.push_back(hs::test::pngBytes(4 + i, 3, color));
      apps.push_back({{"AppTitle", tag + " app " + std::to_string(i)},
                      {"IconUrl", iconBase + tag + std::to_string(i) + ".png"},
                      {"Id", list.ids.back()}});
    }
    list.text = nlohmann::json{{"Version", version}, {"AppsList-Android", apps}}.dump(2);
    return list;
  }

  // Publishes a list on the server at /lists/<tag>.json with icons under /icons/.
  PromoList publish(int version, int count, const std::string& tag) {
    PromoList list = makeList(version, count, tag, server.url("/icons/"));
    server.get("/lists/" + tag + ".json", hs::test::LoopbackReply{200, list.text, "application/json"});
    for (int i = 0; i < count; ++i)
      server.get(iconPath(tag, i), hs::test::LoopbackReply{200, list.icons[i], "image/png"});
    return list;
  }
  static std::string iconPath(const std::string& tag, int i) { return "/icons/" + tag + std::to_string(i) + ".png"; }
  std::string listUrl(const std::string& tag) const { return server.url("/lists/" + tag + ".json"); }

  // Puts a list and its icons into the cache as an earlier run left them.
  void cache(const PromoVariant& v, const PromoList& list) {
    write(v.descriptorFile, list.text);
    for (size_t i = 0; i < list.icons.size(); ++i) write(iconFile(v, static_cast<int>(i)), list.icons[i]);
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dataDir + "/" + name, std::ios::binary) << bytes;
  }
  std::string file(const std::string& name) const {
    std::ifstream in(dataDir + "/" + name, std::ios::binary);
    if (!in) return "(missing)";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string iconFile(const PromoVariant& v, int i) { return v.iconPrefix + std::to_string(i) + ".png"; }

  // A slot object named `name` in a scene of its own, its icon and close
  // button shown or hidden at the start, started with one frame.
  hs::GameObject* openSlot(const PromoVariant& v, const std::string& url, const std::string& name = "Slot",
                           bool shownAtStart = false) {
    hs::Config::set(std::string("promo.") + v.cls + ".configFileUrl", url);
    std::string root = "/" + name;
    nlohmann::json slot = {
        {"name", name},
        {"components",
         {{{"type", v.cls},
           {"logOn", true},
           {"PromoImage", root + "/Icon"},
           {"PlayBtn", root + "/Icon"},
           {v.closeField, root + "/Close"}}}},
        {"children",
         {{{"name", "Icon"}, {"active", shownAtStart}, {"components", {{{"type", "Image"}}, {{"type", "Button"}}}}},
          {{"name", "Close"}, {"active", shownAtStart}, {"components", {{{"type", "Button"}}}}}}}};
    loadJson(name + "Scene", {{"objects", {slot}}});
    frames(1);
    return at(root);
  }

  static CrossPromoSlot& slotOf(hs::GameObject* o) {
    for (const auto& c : o->components()) {
      if (auto* s = dynamic_cast<SelfCrossPromotionHandler*>(c.get())) return s->slot();
      if (auto* s = dynamic_cast<GameLink2Handler*>(c.get())) return s->slot();
      if (auto* s = dynamic_cast<GameLink3Handler*>(c.get())) return s->slot();
      if (auto* s = dynamic_cast<IconLinkHandler*>(c.get())) return s->slot();
    }
    throw std::runtime_error("no promotion slot on " + o->path());
  }
  static hs::Image& image(hs::GameObject* slot) { return *slot->find("Icon")->getComponent<hs::Image>(); }
  static hs::Button& playButton(hs::GameObject* slot) { return *slot->find("Icon")->getComponent<hs::Button>(); }
  static bool iconShown(hs::GameObject* slot) { return slot->find("Icon")->activeSelf(); }
  static bool closeShown(hs::GameObject* slot) { return slot->find("Close")->activeSelf(); }

  // The colour of the sprite the slot's image shows, or none.
  static std::optional<hs::test::Rgba> shownColor(hs::GameObject* slot) {
    auto sprite = hs::SpriteRegistry::find(image(slot).sprite);
    if (image(slot).sprite.empty() || !sprite) return std::nullopt;
    const auto& px = sprite->texture().pixels();
    return hs::test::Rgba{px[0], px[1], px[2], px[3]};
  }
  static bool showsIcon(hs::GameObject* slot, const PromoList& list) {
    auto color = shownColor(slot);
    int r = slotOf(slot).randomNumberofApps;
    return color && r < static_cast<int>(list.colors.size()) && sameColor(*color, list.colors[r]) &&
           slotOf(slot).id == list.ids[r];
  }
  static bool sameColor(hs::test::Rgba a, hs::test::Rgba b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  }

  // Ticks frames until `done` or 5 s of real time.
  template <class Done>
  bool runUntil(Done done, double seconds = 5) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Lets every download end and a few more frames run, for "nothing else happens".
  void settle() {
    runUntil([] { return hs::HttpDownloads::running() == 0; });
    frames(5);
  }

  static int logged(const std::string& text, hs::LogLevel level) {
    int n = 0;
    for (const auto& line : hs::Log::history()) n += line.text == text && line.level == level;
    return n;
  }
  static bool loggedStartingWith(const std::string& text, hs::LogLevel level) {
    for (const auto& line : hs::Log::history())
      if (line.level == level && line.text.rfind(text, 0) == 0) return true;
    return false;
  }
  static int errors() {
    int n = 0;
    for (const auto& line : hs::Log::history()) n += line.level == hs::LogLevel::Error;
    return n;
  }

  hs::test::LoopbackServer server;
  std::string dataDir;
};
