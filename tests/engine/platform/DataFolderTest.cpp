/*
 * Checks that named files can be written, replaced, read, found and removed inside the data
 * folder, and that names leading out of it are refused by each call. The fixture nests the data
 * folder in a scratch folder and lists the whole scratch tree, so a leftover temporary or an
 * escaped write shows up as an extra entry. Contents are also read straight from disk, which keeps
 * those checks independent of the class under test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "tests/support/RunGame.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

// A data folder inside a scratch folder, so files that escape would land beside it.
class DataFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    Log::setEcho(false);
    scratch_ = test::freshDataFolder("datafolder");
    folder_ = scratch_ + "/data";
    ASSERT_TRUE(Application::setDataFolder(folder_));
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // Binary mode keeps zero bytes and line endings as they are on disk.
  static std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Everything under the scratch folder, data folder included.
  std::vector<std::string> allFiles() const {
    std::vector<std::string> files;
    // The iterator does not descend into linked directories by default, while is_directory()
    // follows links. A link to a folder is therefore left out, and a link to a file is listed
    // under its own name.
    for (const auto& e : fs::recursive_directory_iterator(scratch_))
      if (!e.is_directory()) files.push_back(e.path().lexically_relative(scratch_).string());
    // Directory iteration has no fixed order, so the list is sorted before tests compare it with a
    // literal one.
    std::sort(files.begin(), files.end());
    return files;
  }

  std::string scratch_;
  std::string folder_;
};

TEST_F(DataFolderTest, WritesReplaceWholeFilesAndLeaveNoTemporaryBehind) {
  // A zero byte, a CR LF pair and bytes above 0x7f would expose any handling of the contents as
  // text.
  std::string bytes("\x89PNG\0\r\n\xff binary", 16);
  ASSERT_TRUE(DataFolder::write("icon_Ads.json", "old contents that are longer"));
  // The second write is shorter, 16 bytes after 28, so overwriting without truncation would leave
  // a tail of the old text.
  ASSERT_TRUE(DataFolder::write("icon_Ads.json", bytes));
  ASSERT_TRUE(DataFolder::write("cache/IconAds_0.png", bytes));  // parent folders are made

  EXPECT_EQ(slurp(folder_ + "/icon_Ads.json"), bytes);
  EXPECT_EQ(DataFolder::read("cache/IconAds_0.png"), bytes);
  EXPECT_EQ(allFiles(), (std::vector<std::string>{"data/cache/IconAds_0.png", "data/icon_Ads.json"}));
  // The expected path is canonical because the temporary directory may itself be reached through a
  // link.
  EXPECT_EQ(DataFolder::path("icon_Ads.json"), fs::canonical(folder_ + "/icon_Ads.json").string());
}

// A cache's write, unsynced, replaces whole files the same way.
TEST_F(DataFolderTest, ReplaceWritesWholeFilesWithoutTheSync) {
  ASSERT_TRUE(DataFolder::replace("cache/kind/a.bin", "old contents that are longer"));
  ASSERT_TRUE(DataFolder::replace("cache/kind/a.bin", "new"));
  EXPECT_EQ(DataFolder::read("cache/kind/a.bin"), "new");
  EXPECT_EQ(allFiles(), (std::vector<std::string>{"data/cache/kind/a.bin"}));
}

TEST_F(DataFolderTest, ExistsAndRemoveSeeOnlyRegularFiles) {
  ASSERT_TRUE(DataFolder::write("a.png", "x"));
  // The folder is empty, so a plain filesystem remove would delete it; the refusal below has to
  // come from a check of the file type.
  fs::create_directories(folder_ + "/folder");
  EXPECT_TRUE(DataFolder::exists("a.png"));
  EXPECT_FALSE(DataFolder::exists("folder"));
  EXPECT_FALSE(DataFolder::exists("missing.png"));
  EXPECT_FALSE(DataFolder::remove("folder"));
  EXPECT_TRUE(fs::is_directory(folder_ + "/folder"));
  EXPECT_TRUE(DataFolder::remove("a.png"));
  EXPECT_FALSE(DataFolder::remove("a.png"));
  EXPECT_FALSE(DataFolder::exists("a.png"));
  EXPECT_EQ(DataFolder::read("a.png"), std::nullopt);
}

TEST_F(DataFolderTest, NamesThatCouldLeaveTheFolderAreRefused) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // names are tried.
  std::ofstream(scratch_ + "/outside.txt") << "secret";
  fs::create_directory_symlink(scratch_, folder_ + "/link");  // a link planted inside that points out
  fs::create_symlink(scratch_ + "/outside.txt", folder_ + "/file-link");
  // The names climb with dots, mean the folder itself, are empty or absolute, pass through a link,
  // or use a backslash; "sub/.." climbs back to the folder itself.
  const char* names[] = {"../outside.txt", "a/../../outside.txt", "..",    ".", "", "/etc/passwd", "link/outside.txt",
                         "file-link",      "..\\outside.txt",     "sub/.."};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(DataFolder::path(name), "");
    EXPECT_FALSE(DataFolder::exists(name));
    EXPECT_EQ(DataFolder::read(name), std::nullopt);
    EXPECT_FALSE(DataFolder::write(name, "overwritten"));
    EXPECT_FALSE(DataFolder::replace(name, "overwritten"));
    EXPECT_FALSE(DataFolder::remove(name));
  }
  // The outside file must survive every attempt unchanged, and no new file may appear on either
  // side of the folder's edge.
  EXPECT_EQ(slurp(scratch_ + "/outside.txt"), "secret");
  EXPECT_EQ(allFiles(), (std::vector<std::string>{"data/file-link", "outside.txt"}));
}

}  // namespace
}  // namespace hs
