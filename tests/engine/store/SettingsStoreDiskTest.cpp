// The settings store on a real full disk and a real read-only folder (small
// tmpfs mounts: the tests run as root, where file modes stop nothing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <string>

#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TinyMount.h"

namespace hs::test {
namespace {

namespace fs = std::filesystem;

std::string keyNumber(size_t i) {
  std::string key = "Level";
  key += std::to_string(i);
  return key;
}

// Reads a string value behind the store's back, as a later start would find it.
std::string onDisk(const std::string& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::string value = "(absent)";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT svalue FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return value;
}

class SettingsStoreDiskTest : public ::testing::Test {
protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::clearHistory();
    SettingsStore::close();
  }
  void TearDown() override { SettingsStore::close(); }
};

#define REQUIRE_MOUNT(m) \
  if (!(m).mounted()) GTEST_SKIP() << (m).error()

// A 2 MB disk kept 102 of 301 writes while every write answered ok: now each
// write says whether it reached the file, every one that said so is there,
// and the rest are written once there is room again.
TEST_F(SettingsStoreDiskTest, AFullDiskReportsEachUnsavedWriteAndSavesItOnceThereIsRoom) {
  TinyMount disk("full", "256k");
  REQUIRE_MOUNT(disk);
  const std::string file = disk.path("settings.db");
  SettingsStore::open(file);
  ASSERT_TRUE(SettingsStore::isOpen());
  const std::string value(2000, 'v');
  std::vector<bool> saved;
  for (size_t i = 0; i < 300; ++i) saved.push_back(SettingsStore::setString(keyNumber(i), value));
  const size_t savedCount = std::count(saved.begin(), saved.end(), true);
  ASSERT_LT(savedCount, 300u) << "the disk never filled";
  ASSERT_GT(savedCount, 0u);
  EXPECT_TRUE(SettingsStore::savingFails());
  for (size_t i = 0; i < 300; ++i) {
    if (!saved[i]) continue;
    EXPECT_EQ(onDisk(file, keyNumber(i)), value) << "reported saved but not on disk: " << i;
  }
  EXPECT_FALSE(SettingsStore::setString("Name", value));
  EXPECT_EQ(SettingsStore::getString("Name"), value) << "the run still sees the value";

  ASSERT_TRUE(disk.remount(false, "8m"));
  EXPECT_TRUE(SettingsStore::retryUnsaved());
  EXPECT_FALSE(SettingsStore::savingFails());
  SettingsStore::close();
  SettingsStore::open(file);
  for (size_t i = 0; i < 300; ++i) EXPECT_EQ(SettingsStore::getString(keyNumber(i)), value) << i;
  EXPECT_EQ(SettingsStore::getString("Name"), value);
}

// A store file holding a player's progress, in a folder then made read-only.
bool savedThenReadOnly(TinyMount& folder, const std::string& file) {
  SettingsStore::open(file);
  bool saved = SettingsStore::setInt("Cash", 4321) && SettingsStore::setInt("T_LevelsFirstMode", 7) &&
               SettingsStore::setInt("LevelStars", 1);
  SettingsStore::close();
  return saved && folder.remount(true);
}

// A read-only data folder used to look like a fresh player.
TEST_F(SettingsStoreDiskTest, AReadOnlyFolderShowsTheSavedProgressAndSaysItCannotSave) {
  TinyMount folder("ro", "1m");
  REQUIRE_MOUNT(folder);
  const std::string file = folder.path("settings.db");
  ASSERT_TRUE(savedThenReadOnly(folder, file));

  Log::clearHistory();
  SettingsStore::open(file);
  EXPECT_TRUE(SettingsStore::isOpen());
  EXPECT_TRUE(SettingsStore::isReadOnly());
  EXPECT_EQ(SettingsStore::getInt("Cash"), 4321);
  EXPECT_EQ(SettingsStore::getInt("T_LevelsFirstMode"), 7);
  EXPECT_TRUE(Log::contains(file + " cannot be written"));
  EXPECT_TRUE(SettingsStore::savingFails());
  EXPECT_FALSE(SettingsStore::setInt("Cash", 5000));
  EXPECT_EQ(SettingsStore::getInt("Cash"), 5000);
  EXPECT_FALSE(SettingsStore::retryUnsaved());

  // Writable again: the change of this run reaches the file.
  ASSERT_TRUE(folder.remount(false));
  EXPECT_TRUE(SettingsStore::retryUnsaved());
  EXPECT_FALSE(SettingsStore::isReadOnly());
  SettingsStore::close();
  SettingsStore::open(file);
  EXPECT_EQ(SettingsStore::getInt("Cash"), 5000);
  EXPECT_EQ(SettingsStore::getInt("T_LevelsFirstMode"), 7);
}

// A read-only store used to try, and log the failure of, every single write.
TEST_F(SettingsStoreDiskTest, AReadOnlyStoreTriesNoWriteUntilItCanWriteAgain) {
  TinyMount folder("rowrites", "1m");
  REQUIRE_MOUNT(folder);
  const std::string file = folder.path("settings.db");
  ASSERT_TRUE(savedThenReadOnly(folder, file));
  SettingsStore::open(file);
  ASSERT_TRUE(SettingsStore::isReadOnly());

  Log::clearHistory();
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(SettingsStore::setInt("Cash", 5000 + i));
  EXPECT_FALSE(SettingsStore::deleteKey("T_LevelsFirstMode"));
  EXPECT_FALSE(SettingsStore::retryUnsaved());
  for (const LogLine& line : Log::history()) EXPECT_EQ(line.text.find("could not"), std::string::npos) << line.text;
  EXPECT_EQ(SettingsStore::getInt("Cash"), 5019);
  EXPECT_FALSE(SettingsStore::hasKey("T_LevelsFirstMode"));

  ASSERT_TRUE(folder.remount(false));
  EXPECT_TRUE(SettingsStore::retryUnsaved());
  SettingsStore::close();
  SettingsStore::open(file);
  EXPECT_EQ(SettingsStore::getInt("Cash"), 5019);
  EXPECT_FALSE(SettingsStore::hasKey("T_LevelsFirstMode"));
  EXPECT_EQ(SettingsStore::getInt("LevelStars"), 1);
}

TEST_F(SettingsStoreDiskTest, EachDamagedFileIsKeptUnderANumberOfItsOwn) {
  TinyMount folder("corrupt", "1m");  // a folder of its own; the mount is not what is tested
  const std::string dir = folder.mounted() ? folder.path() : fs::temp_directory_path().string();
  const std::string file = dir + "/settings-corrupt-test.db";
  for (const std::string& name : {file + ".corrupt.1", file + ".corrupt.2", file + ".corrupt.3"}) fs::remove(name);
  const std::string damage[] = {"not a database, first", "not a database, second", "not a database, third"};
  for (const std::string& bytes : damage) {
    SettingsStore::close();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    SettingsStore::open(file);
    ASSERT_TRUE(SettingsStore::isOpen());
  }
  for (size_t i = 0; i < 3; ++i) {
    std::ifstream in(file + ".corrupt." + std::to_string(i + 1), std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, damage[i]) << i + 1;
  }
  SettingsStore::close();
  for (const std::string& name : {file, file + ".corrupt.1", file + ".corrupt.2", file + ".corrupt.3"})
    fs::remove(name);
}

}  // namespace
}  // namespace hs::test
