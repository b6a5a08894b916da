// Things a start would make again, filed in the data folder for the build that made them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/BuildCache.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "tests/support/RunGame.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

// Every test gets its own data folder. The folder setting belongs to Application and outlives a
// test, so the fixture saves the previous one in SetUp and puts it back in TearDown.
class BuildCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    Log::setEcho(false);
    previous_ = Application::dataFolder();
    folder_ = test::freshDataFolder("buildcache");
    ASSERT_TRUE(Application::setDataFolder(folder_));
  }
  // The switch back comes before the delete, so that with a previous folder to return to,
  // Application is not left pointing at a removed one.
  void TearDown() override {
    if (!previous_.empty()) Application::setDataFolder(previous_);
    fs::remove_all(folder_);
  }
  std::string folder_, previous_;
};

TEST_F(BuildCacheTest, WhatIsKeptIsFoundByItsKindAndSource) {
  // The length is passed because the literal has a zero byte at index 6, where construction from a
  // plain C string would stop.
  std::string bytes("pixels\0\xff\x01 of a texture", 23);
  BuildCache::keep("textures", "grass", bytes);
  EXPECT_EQ(BuildCache::find("textures", "grass"), bytes);
  EXPECT_FALSE(BuildCache::find("textures", "dirt")) << "another source";
  EXPECT_FALSE(BuildCache::find("shaders", "grass")) << "another kind";
  EXPECT_NE(BuildCache::fileFor("textures", "grass"), BuildCache::fileFor("textures", "dirt"));
  // Searching backwards from position 0 can match only at index 0, which makes this a prefix test.
  EXPECT_EQ(BuildCache::fileFor("textures", "grass").rfind("cache/textures/", 0), 0u);
  BuildCache::keep("textures", "grass", "newer");
  EXPECT_EQ(BuildCache::find("textures", "grass"), "newer");
  BuildCache::keep("textures", "empty", "");
  EXPECT_EQ(BuildCache::find("textures", "empty"), "") << "an empty thing is still found";
}

TEST_F(BuildCacheTest, ADamagedOrForeignFileReadsAsNothing) {
  const std::string bytes = "a linked program, some bytes long";
  BuildCache::keep("shaders", "lit", bytes);
  std::string file = BuildCache::fileFor("shaders", "lit");
  std::string good = *DataFolder::read(file);
  std::string flipped = good;
  // One bit changes near the end while the length stays the same, so a size check alone would not
  // notice it.
  flipped[flipped.size() - 5] ^= 0x20;
  // In order: one byte short, one bit changed, only the first eight bytes, unrelated text, and
  // other leading bytes before an intact rest.
  for (const std::string& damaged : {good.substr(0, good.size() - 1), flipped, good.substr(0, 8), std::string("junk"),
                                     std::string("XSCACHE1") + good.substr(8)}) {
    ASSERT_TRUE(DataFolder::write(file, damaged));
    EXPECT_FALSE(BuildCache::find("shaders", "lit"));
  }
  // With the original bytes back the entry is found again, so the refusals came from the file's
  // contents and not from the earlier failed lookups.
  ASSERT_TRUE(DataFolder::write(file, good));
  EXPECT_EQ(BuildCache::find("shaders", "lit"), bytes);
}

TEST_F(BuildCacheTest, OtherBuildsOfAKindAreClearedOnTheFirstKeep) {
  ASSERT_TRUE(DataFolder::write("cache/textures/0123456789abcdef/0000000000000000.bin", "old build"));
  ASSERT_TRUE(DataFolder::write("cache/clips/0123456789abcdef/0000000000000000.bin", "old build, other kind"));
  BuildCache::keep("textures", "grass", "new");
  EXPECT_FALSE(DataFolder::exists("cache/textures/0123456789abcdef/0000000000000000.bin"));
  EXPECT_TRUE(DataFolder::exists("cache/clips/0123456789abcdef/0000000000000000.bin")) << "cleared when clips are kept";
  EXPECT_TRUE(DataFolder::exists(BuildCache::fileFor("textures", "grass")));
}

}  // namespace
}  // namespace hs
