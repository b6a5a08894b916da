// Synthesised clips filed in the data folder under their description's hash.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthCache.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "tests/support/TempAssets.h"

namespace hs {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each test an empty data folder and an assets folder whose clips.json describes only Hum.
// The clips held in memory are dropped before and after, so a test's first load cannot be answered
// by a clip from another test.
class SynthCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    Log::setEcho(false);
    previous = Application::dataFolder();
    static int runs = 0;  // a folder of its own for each test, as each player has
    folder = fs::temp_directory_path() / ("hs-clipcache-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
    // Process ids come round again, and a folder left under the same name would supply clips that
    // this test never filed.
    fs::remove_all(folder);
    ASSERT_TRUE(Application::setDataFolder(folder.string()));
    assets.writeFile("sounds/clips.json", json{{"Hum", hum}}.dump());
    // Both caches are static and may hold what an earlier test read, so they are dropped once the
    // new clips.json is in place and before anything is loaded.
    Assets::forgetCache();
    AudioClip::forgetCache();
  }
  void TearDown() override {
    AudioClip::forgetCache();
    if (!previous.empty()) Application::setDataFolder(previous);
    fs::remove_all(folder);
  }
  // A start of the game: nothing of the last run in memory.
  std::shared_ptr<AudioClip> loadAfterRestart() {
    AudioClip::forgetCache();
    return AudioClip::load("Hum");
  }

  // The same object is written to clips.json and handed to SynthCache, so fileFor(hum) names the
  // file that loading Hum creates. Changing one without the other would break that link.
  json hum = {{"wave", "saw"}, {"frequency", 110}, {"duration", 0.4}, {"noise", 0.2}, {"lowpass", 900}};
  test::TempAssets assets{"clipcache"};
  fs::path folder;
  std::string previous;
};

TEST_F(SynthCacheTest, AStartReadsTheSamplesTheFirstStartMade) {
  std::shared_ptr<AudioClip> made = AudioClip::load("Hum");
  ASSERT_TRUE(made);
  std::string file = SynthCache::fileFor(hum);
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(DataFolder::exists(file)) << "the first start files what it made";
  std::shared_ptr<AudioClip> read = loadAfterRestart();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->sampleRate, made->sampleRate);
  EXPECT_EQ(read->samples, made->samples) << "the filed clip sounds exactly as made";

  // What is filed is what a start plays: a planted file is read, not made again.
  SynthCache::keep(hum, {8000, {0.25f, -0.25f, 0.5f}});
  // Three samples at 8000 Hz cannot come from a 0.4 s description, which would need 3200 at that
  // rate, so getting them back proves that the file was read.
  std::shared_ptr<AudioClip> planted = loadAfterRestart();
  ASSERT_TRUE(planted);
  EXPECT_EQ(planted->sampleRate, 8000);
  EXPECT_EQ(planted->samples, (std::vector<float>{0.25f, -0.25f, 0.5f}));
}

TEST_F(SynthCacheTest, AChangedDescriptionIsMadeAfresh) {
  std::string before = SynthCache::fileFor(hum);
  json louder = hum;
  // One added key has to change the file name, or an edited description would go on playing its
  // old samples.
  louder["volume"] = 0.9;
  EXPECT_NE(SynthCache::fileFor(louder), before);
  EXPECT_FALSE(SynthCache::find(louder)) << "nothing is filed for a description never made";
}

TEST_F(SynthCacheTest, ADamagedFileIsIgnoredAndWrittenAgain) {
  std::shared_ptr<AudioClip> made = AudioClip::load("Hum");
  ASSERT_TRUE(made);
  std::string file = SynthCache::fileFor(hum);
  std::string bytes = *DataFolder::read(file);
  // Three kinds of damage: a real file cut short by 3 bytes, a file with nothing but the line
  // HSCLIP1, and bytes that are no clip at all.
  for (std::string damaged : {bytes.substr(0, bytes.size() - 3), std::string("HSCLIP1\n"), std::string("junk")}) {
    ASSERT_TRUE(DataFolder::write(file, damaged));
    // Asked before the reload, because loading files a good copy over the damaged one. That is
    // also why each round writes its damage afresh.
    EXPECT_FALSE(SynthCache::find(hum));
    std::shared_ptr<AudioClip> again = loadAfterRestart();
    ASSERT_TRUE(again);
    // The description includes noise, so equal samples also need the synthesis to repeat the same
    // noise on each run.
    EXPECT_EQ(again->samples, made->samples) << "made again from its description";
    EXPECT_EQ(DataFolder::read(file), bytes) << "and filed again";
  }
}

TEST_F(SynthCacheTest, ClipsOfOtherBuildsAreClearedAway) {
  ASSERT_TRUE(DataFolder::write("cache/clips/0123456789abcdef/0000000000000000.clip", "old build"));
  // Hum has nothing filed yet, so this load has to make it, and the old folder must be gone by the
  // time the load returns.
  ASSERT_TRUE(AudioClip::load("Hum"));
  EXPECT_FALSE(DataFolder::exists("cache/clips/0123456789abcdef/0000000000000000.clip"));
  EXPECT_TRUE(DataFolder::exists(SynthCache::fileFor(hum)));
}

}  // namespace
}  // namespace hs
