/*
 * Runs the remote configuration against a local HTTP server and checks which of its sources wins:
 * overrides, fetched values, the disk cache or the caller's defaults. Each test works in a fresh
 * data folder, and startRun plays one whole run of the game by clearing memory, starting a fetch
 * and pumping frames until it ends. Calling startRun again in a test therefore shows what survives
 * on disk alone. Many checks pass a default opposite to the expected value, so the default cannot
 * be mistaken for a stored one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/net/HttpDownload.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/services/RemoteConfig.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunGame.h"

namespace {

using hs::RemoteConfig;
using nlohmann::json;

class RemoteConfigTest : public hs::test::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    savedFolder_ = hs::Application::dataFolder();
    folder_ = hs::test::freshDataFolder("remote");
    // The cache path follows the data folder, so the folder is switched before any test starts a
    // fetch or touches the cache.
    ASSERT_TRUE(hs::Application::setDataFolder(folder_));
    hs::Config::clear();
    RemoteConfig::reset();
  }
  void TearDown() override {
    RemoteConfig::reset();
    hs::Config::clear();
    // The data folder is global; it is put back before the temporary one is deleted, so later
    // tests don't point at a missing folder.
    if (!savedFolder_.empty()) hs::Application::setDataFolder(savedFolder_);
    std::filesystem::remove_all(folder_);
    EngineFixture::TearDown();
  }

  // A new run of the game: nothing in memory, the cache on disk, a fetch of `url`.
  void startRun(const std::string& url) {
    // Without this, start would do nothing after the first run, since it fetches once per run.
    RemoteConfig::reset();
    hs::Config::set("remote_config.url", url);
    RemoteConfig::start();
    // The limit of 600 rounds keeps a stuck fetch from hanging the suite; the check after the loop
    // then reports it.
    for (int i = 0; i < 600 && RemoteConfig::fetching(); ++i) {
      hs::HttpDownloads::waitAll(0.05);
      frames(1);
    }
    EXPECT_FALSE(RemoteConfig::fetching());
  }
  json cacheOnDisk() const {
    std::ifstream in(RemoteConfig::cachePath());
    std::stringstream s;
    s << in.rdbuf();
    // With exceptions off, a missing or broken cache gives a discarded value, so the caller's
    // comparison fails instead of the parse throwing.
    return json::parse(s.str(), nullptr, false);
  }
  // Any temporary file of the cache's writer still lying in the folder.
  bool tempLeftOver() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      std::string name = entry.path().filename().string();
      // Matches anywhere in the name, so a temporary file with extra characters after ".tmp" is
      // found too.
      if (name.find(std::string(RemoteConfig::kCacheFile) + ".tmp") != std::string::npos) return true;
    }
    return false;
  }

  std::string folder_, savedFolder_;
};

TEST_F(RemoteConfigTest, FetchedValuesApplyAndBecomeTheCache) {
  hs::test::LoopbackServer server;
  server.get("/rc.json",
             hs::test::LoopbackReply(200, R"({"Ads_Status": false, "BannerAds": true})", "application/json"));
  EXPECT_TRUE(RemoteConfig::getBool("Ads_Status", true));  // nothing fetched yet: the default
  startRun(server.url("/rc.json"));
  EXPECT_EQ(server.requests("/rc.json"), 1);
  EXPECT_EQ(RemoteConfig::source(), "fetched");
  EXPECT_FALSE(RemoteConfig::getBool("Ads_Status", true));
  EXPECT_TRUE(RemoteConfig::getBool("BannerAds", false));
  EXPECT_EQ(cacheOnDisk(), json({{"Ads_Status", false}, {"BannerAds", true}}));
  EXPECT_FALSE(tempLeftOver());
}

TEST_F(RemoteConfigTest, ARunWithTheServerDownKeepsTheLastGoodValues) {
  std::string url;
  {
    // The server lives only inside this block, while the url outlives it for the second run.
    hs::test::LoopbackServer server;
    server.get("/rc.json", hs::test::LoopbackReply(200, R"({"Ads_Status": false, "BannerAds": true})"));
    url = server.url("/rc.json");
    startRun(url);
  }
  startRun(url);  // the server has gone: connection refused
  EXPECT_EQ(RemoteConfig::source(), "cache");
  EXPECT_FALSE(RemoteConfig::lastError().empty());
  EXPECT_FALSE(RemoteConfig::getBool("Ads_Status", true));
  EXPECT_TRUE(RemoteConfig::getBool("BannerAds", false));
}

TEST_F(RemoteConfigTest, WithoutCacheAndWithTheServerDownTheDefaultsApply) {
  std::string url;
  {
    hs::test::LoopbackServer server;
    // Only the address is taken; the server is gone by the time startRun uses it.
    url = server.url("/rc.json");
  }
  startRun(url);
  EXPECT_EQ(RemoteConfig::source(), "defaults");
  EXPECT_TRUE(RemoteConfig::getBool("Ads_Status", true));
  EXPECT_FALSE(RemoteConfig::getBool("BannerAds", false));
  // A failed fetch must not leave a cache file that a later run would take for good values.
  EXPECT_FALSE(std::filesystem::exists(RemoteConfig::cachePath()));
}

TEST_F(RemoteConfigTest, BadAnswersNeitherApplyNorReplaceTheCache) {
  hs::test::LoopbackServer server;
  server.get("/good.json", hs::test::LoopbackReply(200, R"({"BannerAds": true})"));
  startRun(server.url("/good.json"));
  // Each answer fails in its own way: cut-off JSON, a root that is not an object, a value that is
  // an object, and a well-formed body under status 500. The cached true has to outlast them all.
  for (auto [path, reply] : {std::pair{"/broken.json", hs::test::LoopbackReply(200, "{\"BannerAds\": fal")},
                             {"/list.json", hs::test::LoopbackReply(200, "[true]")},
                             {"/nested.json", hs::test::LoopbackReply(200, R"({"BannerAds": {"on": false}})")},
                             {"/error.json", hs::test::LoopbackReply(500, R"({"BannerAds": false})")}}) {
    server.get(path, reply);
    startRun(server.url(path));
    EXPECT_TRUE(RemoteConfig::getBool("BannerAds", false)) << path;
    EXPECT_EQ(RemoteConfig::source(), "cache") << path;
    EXPECT_EQ(cacheOnDisk(), json({{"BannerAds", true}})) << path;
  }
}

TEST_F(RemoteConfigTest, ACorruptCacheIsIgnored) {
  // The temporary stream closes at the end of the statement, so the broken text is on disk before
  // start reads it.
  std::ofstream(RemoteConfig::cachePath()) << "{\"BannerAds\": tr";
  RemoteConfig::start();
  EXPECT_EQ(RemoteConfig::source(), "defaults");
  EXPECT_FALSE(RemoteConfig::getBool("BannerAds", false));
}

TEST_F(RemoteConfigTest, OverridesWinForTheRunAndCanBeCleared) {
  hs::test::LoopbackServer server;
  server.get("/rc.json", hs::test::LoopbackReply(200, R"({"BannerAds": false, "Ads_Status": 1})"));
  startRun(server.url("/rc.json"));
  EXPECT_TRUE(RemoteConfig::getBool("Ads_Status", false));  // numbers read as switches
  RemoteConfig::setOverride("BannerAds", true);
  EXPECT_TRUE(RemoteConfig::getBool("BannerAds", false));
  EXPECT_EQ(cacheOnDisk()["BannerAds"], false);  // overrides are never cached
  RemoteConfig::clearOverrides();
  // The default is true here, so false shows that the fetched value is back.
  EXPECT_FALSE(RemoteConfig::getBool("BannerAds", true));
}

TEST_F(RemoteConfigTest, StartFetchesOncePerRun) {
  hs::test::LoopbackServer server;
  server.get("/rc.json", hs::test::LoopbackReply(200, R"({"BannerAds": true})"));
  startRun(server.url("/rc.json"));
  // There is no reset before this second start, so it belongs to the same run; the frames after it
  // give a stray request time to show up.
  RemoteConfig::start();
  frames(5);
  EXPECT_EQ(server.requests("/rc.json"), 1);
}

// The old writer opened "remote_config.json.tmp" with O_TRUNC and followed a
// link planted there; the safe writer makes a fresh file of its own.
TEST_F(RemoteConfigTest, LinksPlantedInTheDataFolderAreNeitherFollowedNorWrittenThrough) {
  const std::string outside = hs::test::freshDataFolder("remote-outside") + "/precious.txt";
  std::ofstream(outside) << "keep me";
  std::filesystem::create_symlink(outside, RemoteConfig::cachePath() + ".tmp");
  hs::test::LoopbackServer server;
  server.get("/rc.json", hs::test::LoopbackReply(200, R"({"BannerAds": true})", "application/json"));
  startRun(server.url("/rc.json"));
  EXPECT_EQ(cacheOnDisk(), json({{"BannerAds", true}}));
  std::ifstream in(outside);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "keep me");
  // A cache that is a link out of the folder is not read either.
  std::filesystem::remove(RemoteConfig::cachePath());
  // The linked file holds valid settings, so ending on the defaults shows that the link was
  // refused, not that its content was unreadable.
  std::ofstream(outside) << R"({"BannerAds": false})";
  std::filesystem::create_symlink(outside, RemoteConfig::cachePath());
  startRun("");
  EXPECT_EQ(RemoteConfig::source(), "defaults");
}

}  // namespace
