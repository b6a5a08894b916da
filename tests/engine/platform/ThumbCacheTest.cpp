// Menu pictures filed in the data folder's thumbs/ under a hash of their key and of the build.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SpriteRegistry.h"
#include "engine/platform/ThumbCache.h"
#include "tests/engine/platform/PngBytes.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

// Both the data folder and the sprite registry are shared by the whole process, so the fixture
// clears the registry before and after each test and restores the earlier folder.
class ThumbCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    Log::setEcho(false);
    previous = Application::dataFolder();
    static int runs = 0;
    // The process id separates test programs running at the same time, and the counter separates
    // tests within one process.
    folder = fs::temp_directory_path() / ("hs-thumbs-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
    fs::remove_all(folder);
    ASSERT_TRUE(Application::setDataFolder(folder.string()));
    SpriteRegistry::clear();
  }
  void TearDown() override {
    SpriteRegistry::clear();
    if (!previous.empty()) Application::setDataFolder(previous);
    fs::remove_all(folder);
  }
  // Puts bytes exactly where ThumbCache looks for the key, so a test can plant good or broken
  // pictures directly.
  static bool file(const std::string& key, const std::string& bytes) {
    return DataFolder::write(ThumbCache::fileFor(key), bytes);
  }
  fs::path folder;
  std::string previous;
};

TEST_F(ThumbCacheTest, APictureIsShownInColourAndGreyedUnderItsKeyOnly) {
  const std::string key = "levels/FirstMode/Level3@400x224:{...the level file...}";
  ASSERT_TRUE(file(key, test::pngBytes(8, 4, {200, 60, 20, 255}, 3)));
  EXPECT_EQ(ThumbCache::load(key, "thumb/3"), ThumbCache::Found::Loaded);
  auto colour = SpriteRegistry::find("thumb/3");
  auto grey = SpriteRegistry::find(ThumbCache::greyed("thumb/3"));
  ASSERT_TRUE(colour && grey);
  // Size is in units, so multiplying by pixels per unit gives the picture's 8 by 4 pixels back.
  EXPECT_EQ(colour->size() * colour->pixelsPerUnit(), glm::vec2(8, 4));
  const auto& c = colour->texture().pixels();
  const auto& g = grey->texture().pixels();
  ASSERT_EQ(c.size(), g.size());
  EXPECT_EQ(c[0], 200);
  // Equal red, green and blue make the pixel grey.
  EXPECT_EQ(g[0], g[1]);
  EXPECT_EQ(g[1], g[2]);
  EXPECT_LT(g[0], 200) << "greyed and a little darker";

  // A level whose file changed is another key: the old picture is not shown for it.
  EXPECT_EQ(ThumbCache::load(key + " changed", "thumb/4"), ThumbCache::Found::Missing);
  // A miss must register no sprite under the requested name.
  EXPECT_FALSE(SpriteRegistry::find("thumb/4"));
}

TEST_F(ThumbCacheTest, ADamagedPictureIsRemovedSoItIsMadeAgain) {
  // The cases are an empty file, plain text, a PNG cut off after 40 bytes, and a complete PNG that
  // is 2000 pixels wide, which counts as damaged too.
  const std::string cases[] = {"", "not a png", test::pngBytes(8, 4, {1, 2, 3, 255}).substr(0, 40),
                               test::pngBytes(2000, 8, {1, 2, 3, 255})};
  for (const std::string& bytes : cases) {
    ASSERT_TRUE(file("k", bytes));
    EXPECT_EQ(ThumbCache::load("k", "s"), ThumbCache::Found::Damaged) << bytes.size();
    // With the file gone, the next load finds no picture instead of meeting the same bad bytes
    // again.
    EXPECT_FALSE(DataFolder::exists(ThumbCache::fileFor("k")));
    EXPECT_FALSE(SpriteRegistry::find("s"));
  }
}

TEST_F(ThumbCacheTest, PicturesOfOtherBuildsAreClearedAway) {
  // This picture is filed through fileFor, so it belongs to the running build and must survive the
  // clearing.
  ASSERT_TRUE(file("k", test::pngBytes(4, 4, {9, 9, 9, 255})));
  ASSERT_TRUE(DataFolder::write("thumbs/0123456789abcdef/old.png", "old"));
  // This folder sits beside the build folders under thumbs/ but is not one of them, so clearing
  // has to tell the two apart.
  ASSERT_TRUE(DataFolder::write("thumbs/run/settings.db", "the painting run's own"));
  ThumbCache::dropOtherBuilds();
  EXPECT_FALSE(DataFolder::exists("thumbs/0123456789abcdef/old.png"));
  EXPECT_TRUE(DataFolder::exists("thumbs/run/settings.db"));
  EXPECT_EQ(ThumbCache::load("k", "s"), ThumbCache::Found::Loaded);
}

}  // namespace
}  // namespace hs
