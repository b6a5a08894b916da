/*
 * Runs cross-promotion slots against a local HTTP server and checks the files, the picture, the
 * log and the store link that result. A test first prepares the server with publish() or
 * server.get(), and the disk with cache() or write(), because openSlot() starts the work at once.
 * runUntil() then waits for a state that can be seen, and settle() gives unwanted requests or
 * rewrites time to show up before they are ruled out. Tests that need a second start in one body
 * call newRun() in between.
 */
#include "tests/game/promo/CrossPromoFixture.h"

namespace {

using hs::LogLevel;

// The app's id is appended as it is, so this has to end with the query key.
const std::string kStorePage = "https://play.google.com/store/apps/details?id=";

class CrossPromoVariantTest : public CrossPromoFixture, public ::testing::WithParamInterface<PromoVariant> {};

// Nothing is cached here, so the descriptor and all three icons must come from the server and end
// up on disk byte for byte, not just the icon that is shown.
TEST_P(CrossPromoVariantTest, FirstStartDownloadsTheListAndIconsAndShowsOneApp) {
  const PromoVariant& v = GetParam();
  PromoList list = publish(1, 3, "first");
  hs::GameObject* slot = openSlot(v, listUrl("first"));
  ASSERT_TRUE(runUntil([&] { return shownColor(slot).has_value(); }));

  std::string prefix = v.logPrefix;
  EXPECT_EQ(logged(prefix + " data path: " + dataDir + "/" + v.descriptorFile, LogLevel::Info), 1);
  EXPECT_EQ(logged(prefix + " Descriptor downloaded", LogLevel::Info), 1);
  EXPECT_EQ(logged(prefix + " First time file load", LogLevel::Info), 1);
  EXPECT_EQ(errors(), 0);
  EXPECT_EQ(file(v.descriptorFile), list.text);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(file(iconFile(v, i)), list.icons[i]) << i;
    EXPECT_EQ(server.requests(iconPath("first", i)), 1) << i;
  }

  EXPECT_TRUE(showsIcon(slot, list));
  EXPECT_TRUE(iconShown(slot));
  EXPECT_TRUE(closeShown(slot));
  // The slot chooses its app itself, so the test reads the index back. Test icons are 4 + index
  // wide and 3 high: index 2 must give a 6 by 3 texture, and the same index must lead to the
  // matching store id below.
  int r = slotOf(slot).randomNumberofApps;
  auto sprite = hs::SpriteRegistry::find(image(slot).sprite);
  EXPECT_EQ(sprite->texture().width(), 4 + r);
  EXPECT_EQ(sprite->texture().height(), 3);
  EXPECT_FALSE(sprite->texture().mipChain());
  EXPECT_EQ(sprite->rect(), glm::vec4(0, 0, 4 + r, 3));
  EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f));
  EXPECT_EQ(sprite->pixelsPerUnit(), 40.0f);

  settle();  // a first start has downloaded already: no second request this run
  EXPECT_EQ(server.requests("/lists/first.json"), 1);
  ASSERT_TRUE(playButton(slot).click());
  EXPECT_EQ(hs::Application::openedUrls(), std::vector<std::string>{kStorePage + list.ids[r]});
}

// The class name becomes the test's suffix, so it must be unique among the variants and a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(AllSlots, CrossPromoVariantTest,
                         ::testing::Values(kSelfPromo, kGameLink2, kGameLink3, kIconLink),
                         [](const auto& info) { return std::string(info.param.cls); });

TEST_F(CrossPromoFixture, LaterStartShowsTheCacheAtOnceAndRefreshesOncePerRunPerClass) {
  PromoList old = makeList(1, 2, "old", server.url("/icons/"));
  cache(kSelfPromo, old);
  // The second class gets a cache too, so that its slot further down refreshes an old list instead
  // of making a first start.
  cache(kGameLink2, old);
  PromoList fresh = makeList(2, 2, "new", server.url("/icons/"));
  hs::test::LoopbackReply slowList{200, fresh.text, "application/json"};
  // Only the list is late, its icons are not. Without the delay the new picture could replace the
  // cached one before the first wait below sees it.
  slowList.delay = std::chrono::milliseconds(300);
  server.get("/lists/new.json", slowList);
  for (int i = 0; i < 2; ++i) server.get(iconPath("new", i), hs::test::LoopbackReply{200, fresh.icons[i], "image/png"});

  hs::GameObject* slot = openSlot(kSelfPromo, listUrl("new"));
  // Shown from the cache while the list is still on its way (its icon decodes beside the frames).
  ASSERT_TRUE(runUntil([&] { return showsIcon(slot, old); }));
  EXPECT_EQ(file(kSelfPromo.descriptorFile), old.text);
  ASSERT_TRUE(runUntil([&] { return showsIcon(slot, fresh); }));
  EXPECT_EQ(file(kSelfPromo.descriptorFile), fresh.text);

  // The refresh replaced the click action: one click, one store page, the app shown now.
  EXPECT_EQ(playButton(slot).onClick.size(), 1u);
  ASSERT_TRUE(playButton(slot).click());
  EXPECT_EQ(hs::Application::openedUrls(), std::vector<std::string>{kStorePage + slotOf(slot).id});

  // Another slot of the class in the same run fills from the cache and asks nobody.
  hs::GameObject* again = openSlot(kSelfPromo, listUrl("new"), "Again");
  ASSERT_TRUE(runUntil([&] { return showsIcon(again, fresh); }));
  settle();
  EXPECT_EQ(server.requests("/lists/new.json"), 1);
  // A slot of another class has a refresh of its own.
  openSlot(kGameLink2, listUrl("new"), "Other");
  // Both classes ask for the same address, so the count runs across them: one request from the
  // first class and one from this.
  ASSERT_TRUE(runUntil([&] { return server.requests("/lists/new.json") == 2; }));
  settle();
  EXPECT_EQ(server.requests("/lists/new.json"), 2);
  EXPECT_EQ(errors(), 0);
}

TEST_F(CrossPromoFixture, ANotNewerVersionRewritesNothing) {
  // The cache holds version 3, so the two passes cover an equal version and an older one.
  for (int serverVersion : {3, 2}) {
    SCOPED_TRACE(serverVersion);
    // Each pass needs its own run, because a class refreshes once per run and the log line below
    // is expected exactly once.
    newRun();
    PromoList cached = makeList(3, 2, "cached", server.url("/icons/"));
    cache(kIconLink, cached);
    PromoList served = publish(serverVersion, 2, "served");
    hs::GameObject* slot = openSlot(kIconLink, listUrl("served"));
    ASSERT_TRUE(runUntil([&] { return logged("NativeAds: Downloaded version is not new.", LogLevel::Info) == 1; }));
    settle();
    EXPECT_EQ(file(kIconLink.descriptorFile), cached.text);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(file(iconFile(kIconLink, i)), cached.icons[i]);
      // No icon request at all: the version is compared before any icon is fetched.
      EXPECT_EQ(server.requests(iconPath("served", i)), 0);
    }
    EXPECT_TRUE(showsIcon(slot, cached));
  }
}

// Indices 0 to 3 are overwritten with the new icons, while 4 and 5 have no entry in the new list
// and their files must go.
TEST_F(CrossPromoFixture, AListShrinkingFromSixToFourDeletesTheSurplusIconsAndReloadsTheRest) {
  PromoList six = makeList(1, 6, "six", server.url("/icons/"));
  cache(kGameLink3, six);
  PromoList four = publish(2, 4, "four");
  hs::GameObject* slot = openSlot(kGameLink3, listUrl("four"));
  ASSERT_TRUE(runUntil([&] { return showsIcon(slot, four); }));
  // The wait above ends with one icon on show; the other files and the request counts are checked
  // only after things have come to rest.
  settle();

  EXPECT_EQ(file(kGameLink3.descriptorFile), four.text);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(file(iconFile(kGameLink3, i)), four.icons[i]) << i;
    EXPECT_EQ(server.requests(iconPath("four", i)), 1) << i;
  }
  EXPECT_FALSE(std::filesystem::exists(dataDir + "/" + iconFile(kGameLink3, 4)));
  EXPECT_FALSE(std::filesystem::exists(dataDir + "/" + iconFile(kGameLink3, 5)));
  EXPECT_EQ(errors(), 0);
}

TEST_F(CrossPromoFixture, TheGameItselfIsNeverAdvertised) {
  PromoList list = makeList(1, 1, "self", server.url("/icons/"));
  // The text is rebuilt by hand so that the only entry carries the game's own id.
  list.text =
      nlohmann::json{{"Version", 1},
                     {"AppsList-Android",
                      {{{"AppTitle", "Heavy Site"}, {"IconUrl", server.url(iconPath("self", 0))}, {"Id", kGameId}}}}}
          .dump();
  server.get("/lists/self.json", hs::test::LoopbackReply{200, list.text});
  server.get(iconPath("self", 0), hs::test::LoopbackReply{200, list.icons[0]});
  // The slot starts out visible, so finding it hidden proves that it was switched off and not
  // merely left alone.
  hs::GameObject* slot = openSlot(kSelfPromo, listUrl("self"), "Slot", /*shownAtStart=*/true);
  // The id is filled in even for the game itself, which makes it the sign that the list has been
  // handled.
  ASSERT_TRUE(runUntil([&] { return slotOf(slot).id == kGameId; }));
  EXPECT_FALSE(iconShown(slot));
  EXPECT_FALSE(closeShown(slot));
}

TEST_F(CrossPromoFixture, AMalformedCacheShowsNothingUntilADownloadSucceeds) {
  PromoList stale = makeList(1, 1, "stale", server.url("/icons/"));
  // Half of a JSON object never parses, whatever the list holds.
  write(kSelfPromo.descriptorFile, stale.text.substr(0, stale.text.size() / 2));
  write(iconFile(kSelfPromo, 0), stale.icons[0]);
  server.get("/lists/good.json", hs::test::LoopbackReply{500, "down"});

  hs::GameObject* slot = openSlot(kSelfPromo, listUrl("good"));
  // Expected straight after opening, with no frames run in between: the cache is read at once.
  EXPECT_EQ(logged("SelfCrossPromo: Json parse error", LogLevel::Error), 1);
  ASSERT_TRUE(runUntil([] { return loggedStartingWith("SelfCrossPromo: WWW error: HTTP 500", LogLevel::Error); }));
  settle();
  EXPECT_FALSE(iconShown(slot));
  EXPECT_EQ(image(slot).sprite, "");
  // A failed download leaves even a broken cache file untouched.
  EXPECT_EQ(file(kSelfPromo.descriptorFile), stale.text.substr(0, stale.text.size() / 2));

  // The next run's download replaces the unreadable cache as if there were none,
  // icons included: the cached icon belongs to a list nobody can read.
  newRun();
  // Both lists carry version 1, so a readable cache would have refused this download as not new.
  PromoList good = publish(1, 1, "good");
  slot = openSlot(kSelfPromo, listUrl("good"));
  ASSERT_TRUE(runUntil([&] { return showsIcon(slot, good); }));
  EXPECT_EQ(logged("SelfCrossPromo: First time file load", LogLevel::Info), 1);
  EXPECT_EQ(file(kSelfPromo.descriptorFile), good.text);
  EXPECT_EQ(file(iconFile(kSelfPromo, 0)), good.icons[0]);
  EXPECT_TRUE(iconShown(slot));
}

}  // namespace
