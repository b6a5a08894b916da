// What a downloaded list may do to the cache and the frame: at most
// promo.maxApps apps and promo.cacheMaxBytes bytes, icons no larger than
// promo.iconMaxSide, only changed icons fetched again, and a new version
// committed only once its icons are in place.
#include "tests/game/promo/CrossPromoFixture.h"

namespace {

using hs::LogLevel;

size_t cacheBytes(const std::string& dir, const PromoVariant& v) {
  size_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name == v.descriptorFile || name.rfind(v.iconPrefix, 0) == 0) total += entry.file_size();
  }
  return total;
}

// A PNG that does not compress: noise, `side` pixels square.
std::string noisyPng(int side, unsigned seed) {
  std::vector<std::uint8_t> pixels(static_cast<size_t>(side) * side * 4);
  for (auto& p : pixels) p = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  std::string out;
  auto append = [](void* c, void* d, int n) { static_cast<std::string*>(c)->append(static_cast<char*>(d), n); };
  stbi_write_png_to_func(append, &out, side, side, 4, pixels.data(), side * 4);
  return out;
}

TEST_F(CrossPromoFixture, AHugeListIsCutToTheAppAndByteLimits) {
  // 300 apps with 40 KB icons: before, every one was fetched and kept.
  PromoList list = makeList(1, 300, "many", server.url("/icons/"));
  server.get("/lists/many.json", hs::test::LoopbackReply{200, list.text, "application/json"});
  for (int i = 0; i < 300; ++i)
    server.get(iconPath("many", i), hs::test::LoopbackReply{200, noisyPng(100, i), "image/png"});
  hs::Config::set("promo.cacheMaxBytes", std::to_string(256 * 1024));
  hs::GameObject* slot = openSlot(kGameLink2, listUrl("many"));
  ASSERT_TRUE(runUntil([&] { return file(kGameLink2.descriptorFile) == list.text; }));
  settle();
  int fetched = 0;
  for (int i = 0; i < 300; ++i) fetched += server.requests(iconPath("many", i));
  EXPECT_EQ(fetched, 20) << "promo.maxApps defaults to 20";
  EXPECT_LE(cacheBytes(dataDir, kGameLink2), 256u * 1024);
  EXPECT_GT(cacheBytes(dataDir, kGameLink2), 128u * 1024);
  EXPECT_TRUE(loggedStartingWith("NativeAds: Cache full: icon", LogLevel::Error));
  EXPECT_FALSE(std::filesystem::exists(dataDir + "/" + iconFile(kGameLink2, 20)));
  EXPECT_LT(slotOf(slot).randomNumberofApps, 20);
}

TEST_F(CrossPromoFixture, ANewVersionFetchesOnlyTheIconsWhoseAddressChanged) {
  PromoList old = makeList(1, 3, "keep", server.url("/icons/"));
  cache(kSelfPromo, old);
  PromoList fresh = makeList(2, 3, "keep", server.url("/icons/"));
  auto apps = nlohmann::json::parse(fresh.text);
  apps["AppsList-Android"][2]["IconUrl"] = server.url("/icons/changed2.png");
  fresh.text = apps.dump();
  server.get("/lists/keep.json", hs::test::LoopbackReply{200, fresh.text, "application/json"});
  const std::string changed = hs::test::pngBytes(9, 9, hs::test::Rgba{1, 2, 3, 255});
  server.get("/icons/changed2.png", hs::test::LoopbackReply{200, changed, "image/png"});
  for (int i = 0; i < 3; ++i)
    server.get(iconPath("keep", i), hs::test::LoopbackReply{200, fresh.icons[i], "image/png"});

  openSlot(kSelfPromo, listUrl("keep"));
  ASSERT_TRUE(runUntil([&] { return file(kSelfPromo.descriptorFile) == fresh.text; }));
  settle();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(server.requests(iconPath("keep", i)), 0) << i;
    EXPECT_EQ(file(iconFile(kSelfPromo, i)), old.icons[i]) << i;
  }
  EXPECT_EQ(server.requests("/icons/changed2.png"), 1);
  EXPECT_EQ(file(iconFile(kSelfPromo, 2)), changed);
}

// Before, the list was written first: a failed icon left the old app's
// picture on the new app for good.
TEST_F(CrossPromoFixture, AVersionIsCommittedOnlyOnceItsIconsAreInPlace) {
  PromoList old = makeList(1, 2, "old", server.url("/icons/"));
  cache(kGameLink3, old);
  PromoList fresh = publish(2, 2, "new");
  server.get(iconPath("new", 1), hs::test::LoopbackReply{503, "busy"});
  hs::GameObject* slot = openSlot(kGameLink3, listUrl("new"));
  ASSERT_TRUE(runUntil([&] { return logged("NativeAds: Failded to load image", LogLevel::Error) == 1; }));
  settle();
  EXPECT_EQ(file(kGameLink3.descriptorFile), old.text);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(file(iconFile(kGameLink3, i)), old.icons[i]) << i;
  EXPECT_TRUE(showsIcon(slot, old));

  // The next run finds the version still new, and now every icon arrives.
  newRun();
  server.get(iconPath("new", 1), hs::test::LoopbackReply{200, fresh.icons[1], "image/png"});
  slot = openSlot(kGameLink3, listUrl("new"));
  ASSERT_TRUE(runUntil([&] { return showsIcon(slot, fresh); }));
  EXPECT_EQ(file(kGameLink3.descriptorFile), fresh.text);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(file(iconFile(kGameLink3, i)), fresh.icons[i]) << i;
}

TEST_F(CrossPromoFixture, IconsLargerThanTheSideLimitAreRefusedFromTheHeader) {
  // A 2048 x 2048 icon (small on the wire, 12 MB decoded) in the cache and on the server.
  const std::string huge = hs::test::pngBytes(2048, 2048, hs::test::Rgba{9, 9, 9, 255}, 3);
  ASSERT_LT(huge.size(), 1024u * 1024) << "fits a download";
  PromoList cached = makeList(1, 1, "big", server.url("/icons/"));
  cached.icons[0] = huge;
  cache(kIconLink, cached);
  PromoList fresh = makeList(2, 1, "bigger", server.url("/icons/"));
  server.get("/lists/bigger.json", hs::test::LoopbackReply{200, fresh.text, "application/json"});
  server.get(iconPath("bigger", 0), hs::test::LoopbackReply{200, huge, "image/png"});

  hs::GameObject* slot = openSlot(kIconLink, listUrl("bigger"));
  ASSERT_TRUE(runUntil([&] { return file(kIconLink.descriptorFile) == fresh.text; }));
  settle();
  EXPECT_FALSE(shownColor(slot).has_value()) << "never decoded";
  EXPECT_TRUE(loggedStartingWith("NativeAds: Icon refused: not a PNG of at most 512 pixels", LogLevel::Error));
  EXPECT_FALSE(std::filesystem::exists(dataDir + "/" + iconFile(kIconLink, 0))) << "not kept either";
}

// The icon is decoded on a worker thread: the frame that starts the slot
// returns before the picture is there, which a few frames later it is.
TEST_F(CrossPromoFixture, AnIconIsDecodedWhileFramesGoOn) {
  PromoList list = makeList(1, 1, "async", server.url("/icons/"));
  list.icons[0] = noisyPng(512, 7);
  cache(kSelfPromo, list);
  hs::Config::set("promo.SelfCrossPromotionHandler.configFileUrl", "");
  hs::GameObject* slot = openSlot(kSelfPromo, "");
  EXPECT_EQ(slotOf(slot).id, list.ids[0]);
  EXPECT_FALSE(shownColor(slot).has_value());
  ASSERT_TRUE(runUntil([&] { return shownColor(slot).has_value(); }));
  EXPECT_EQ(hs::SpriteRegistry::find(image(slot).sprite)->texture().width(), 512);
}

}  // namespace

// Every limit comes out a usable number whatever the configuration holds: a
// NaN download timeout used to mean no timeout at all, and a NaN byte limit an
// undefined conversion.
TEST(CrossPromoLimits, EachLimitIsTheDefaultOrTheNearestBoundForOddValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* key;
    double value;
    double expected;
  };
  auto read = [](const std::string& key) {
    CrossPromoLimits l = CrossPromoLimits::fromConfig();
    if (key == "promo.maxApps") return static_cast<double>(l.maxApps);
    if (key == "promo.cacheMaxBytes") return static_cast<double>(l.maxBytes);
    if (key == "promo.iconMaxSide") return static_cast<double>(l.iconMaxSide);
    if (key == "promo.download.timeoutSeconds") return l.downloadTimeoutSeconds;
    return static_cast<double>(l.downloadMaxBytes);
  };
  const Case cases[] = {
      {"promo.download.timeoutSeconds", nan, 15},
      {"promo.download.timeoutSeconds", inf, 3600},
      {"promo.download.timeoutSeconds", -4, 0},
      {"promo.download.timeoutSeconds", 2.5, 2.5},
      {"promo.download.maxBytes", nan, 1024 * 1024},
      {"promo.download.maxBytes", 1e300, 64.0 * 1024 * 1024},
      {"promo.download.maxBytes", 0, 1},
      {"promo.download.maxBytes", 4096, 4096},
      {"promo.maxApps", nan, 20},
      {"promo.cacheMaxBytes", -inf, 0},
      {"promo.iconMaxSide", 0, 1},
  };
  for (const Case& c : cases) {
    hs::Config::clear();
    hs::Config::setJson(c.key, c.value);
    EXPECT_DOUBLE_EQ(read(c.key), c.expected) << c.key << " = " << c.value;
  }
  hs::Config::clear();
}
