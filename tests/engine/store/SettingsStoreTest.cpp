/*
 * Exercises a static key-value store of ints, floats and strings, both while it lives in memory
 * and while an SQLite file backs it. The store is shared by the whole process, so the fixture
 * closes it before and after each test. Most tests write, reopen the file and read again, which
 * forces the values to come from disk, while queryFile looks at the prefs table through a
 * connection of its own. The later tests kill a child process in mid-use, ruin the file or pass
 * odd paths, and use the log history to see whether an error was reported.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"

namespace hs {
namespace {

namespace fs = std::filesystem;
using Type = SettingsStore::Type;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators copy the raw bytes, including whitespace and NULs. A file that cannot
  // be opened yields an empty string, not an exception.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Appending avoids a false -Wrestrict from GCC 12 on "x" + std::to_string(i).
std::string numbered(std::string prefix, size_t number) {
  prefix += std::to_string(number);
  return prefix;
}

// Matches any part of an error line. The history accumulates, so a caller that cares about one
// step has to clear it just before that step.
bool errorLogged(const std::string& text) {
  for (const auto& line : Log::history())
    if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) return true;
  return false;
}

// Reads the file behind the store's back, to see what really reached the disk.
long long queryFile(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // Stays -1 when the open, the prepare or the step fails. A count(*) is never negative, so such a
  // failure cannot pass for a real count.
  long long result = -1;
  // Read-only without the create flag: a missing file is an error here and is not brought into
  // being by the check itself.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      result = sqlite3_column_int64(st, 0);
    // The statement has to be finalized before the close, which would otherwise refuse with
    // SQLITE_BUSY. Finalizing null, after a failed prepare, does nothing.
    sqlite3_finalize(st);
  }
  // Outside the if because SQLite usually hands out a handle even when the open fails, and that
  // handle must be released too.
  sqlite3_close(db);
  return result;
}

// Each test gets a fresh folder of its own and a closed, empty store.
class SettingsStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    SettingsStore::close();
    std::string pattern = (fs::temp_directory_path() / "hs-settings-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable buffer, and pattern
    // holds the real folder name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = (dir_ / "settings.db").string();
    Log::clearHistory();
  }

  void TearDown() override {
    SettingsStore::close();
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown. The store is
    // closed first so that no database in the folder is still open.
    fs::remove_all(dir_, ec);
  }

  // Drops what the store holds in memory, so later reads depend on the file. A failed assertion
  // here leaves only this helper; the calling test records the failure and carries on.
  void reopen() {
    SettingsStore::close();
    SettingsStore::open(file_);
    ASSERT_TRUE(SettingsStore::isOpen());
  }

  fs::path dir_;
  std::string file_;
};

TEST_F(SettingsStoreTest, AbsentKeysGiveTheCallersDefault) {
  // Memory has to come first: once the second pass has opened the file, the store stays open until
  // TearDown.
  for (bool backedByFile : {false, true}) {
    SCOPED_TRACE(backedByFile ? "file" : "memory");
    if (backedByFile) SettingsStore::open(file_);
    EXPECT_EQ(SettingsStore::getInt("Cash"), 0);
    EXPECT_EQ(SettingsStore::getInt("T_LevelsFirstMode", 1), 1);
    EXPECT_EQ(SettingsStore::getFloat("sound"), 0.0f);
    EXPECT_EQ(SettingsStore::getFloat("sound", 0.75f), 0.75f);
    EXPECT_EQ(SettingsStore::getString("name"), "");
    EXPECT_EQ(SettingsStore::getString("name", "Player"), "Player");
    EXPECT_FALSE(SettingsStore::hasKey("Cash"));
    EXPECT_EQ(SettingsStore::typeOf("Cash"), std::nullopt);
    EXPECT_TRUE(SettingsStore::keys().empty());
  }
}

TEST_F(SettingsStoreTest, WithoutAFileValuesLiveInMemoryUntilClose) {
  SettingsStore::setInt("Cash", 2500);
  SettingsStore::setFloat("sound", 0.5f);
  SettingsStore::setString("name", "digger");
  EXPECT_FALSE(SettingsStore::isOpen());
  EXPECT_EQ(SettingsStore::getInt("Cash"), 2500);
  EXPECT_EQ(SettingsStore::getFloat("sound"), 0.5f);
  EXPECT_EQ(SettingsStore::getString("name"), "digger");

  SettingsStore::close();
  EXPECT_TRUE(SettingsStore::keys().empty());
  // The default of -1 differs from the 2500 written above, so a value that outlived the close
  // would show.
  EXPECT_EQ(SettingsStore::getInt("Cash", -1), -1);
}

TEST_F(SettingsStoreTest, KeysAreCaseSensitiveInMemoryAndOnDisk) {
  SettingsStore::open(file_);
  SettingsStore::setInt("Cash", 100);
  SettingsStore::setInt("cash", 5);
  // The first pass reads right after the writes, the second after the reopen that ends the first
  // pass.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "cached" : "reopened");
    EXPECT_EQ(SettingsStore::getInt("Cash"), 100);
    EXPECT_EQ(SettingsStore::getInt("cash"), 5);
    EXPECT_FALSE(SettingsStore::hasKey("CASH"));
    // The order is by byte value, so the capital C (0x43) comes before the small c (0x63).
    EXPECT_EQ(SettingsStore::keys(), (std::vector<std::string>{"Cash", "cash"}));
    reopen();
  }
  // Counts rows while the store still has the file open. A key column that ignored case would have
  // kept one row instead of two.
  EXPECT_EQ(queryFile(file_, "SELECT count(*) FROM prefs"), 2);
}

// One writer and one expected value per type, so every pair of types can be tried.
struct TypedValue {
  Type type;
  std::function<void(const std::string&)> write;
};

const std::vector<TypedValue>& typedValues() {
  static const std::vector<TypedValue> values = {
      {Type::Int, [](const std::string& key) { SettingsStore::setInt(key, 42); }},
      {Type::Float, [](const std::string& key) { SettingsStore::setFloat(key, 2.5f); }},
      {Type::String, [](const std::string& key) { SettingsStore::setString(key, "forty-two"); }},
  };
  return values;
}

// The held type reads back its value; the other getters see their defaults.
void expectHolds(const std::string& key, Type type) {
  // The defaults -7 and "none" match none of the written values. A getter that converted between
  // types, such as getFloat giving 42 for a stored int, would therefore fail here.
  EXPECT_EQ(SettingsStore::typeOf(key), type);
  EXPECT_EQ(SettingsStore::getInt(key, -7), type == Type::Int ? 42 : -7);
  EXPECT_EQ(SettingsStore::getFloat(key, -7.0f), type == Type::Float ? 2.5f : -7.0f);
  EXPECT_EQ(SettingsStore::getString(key, "none"), type == Type::String ? "forty-two" : "none");
}

TEST_F(SettingsStoreTest, WritingAnotherTypeReplacesTheValue) {
  SettingsStore::open(file_);
  // Three types, each followed by the two others, give six entries. For example key0 is written as
  // an int and then as a float, so it must end up holding 2.5.
  std::vector<std::pair<std::string, Type>> written;
  for (const auto& first : typedValues()) {
    for (const auto& second : typedValues()) {
      if (first.type == second.type) continue;
      // The number of finished pairs serves as the suffix, so each pair gets an unused key. The
      // entry must be added after this line, not before.
      const std::string key = numbered("key", written.size());
      first.write(key);
      second.write(key);
      written.emplace_back(key, second.type);
    }
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [key, type] : written) {
      SCOPED_TRACE(key + (pass == 0 ? " cached" : " reopened"));
      expectHolds(key, type);
    }
    reopen();
  }
  // A replaced value leaves no second row behind.
  EXPECT_EQ(queryFile(file_, "SELECT count(*) FROM prefs"), static_cast<long long>(written.size()));
}

TEST_F(SettingsStoreTest, ValuesSurviveCloseAndReopenExactly) {
  const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN};
  // Compared for exact equality below. 0.1f has no finite binary form and FLT_TRUE_MIN is
  // subnormal, so storage that rounds or flushes small values to zero would be caught.
  const std::vector<float> floats = {0.1f,    -3.75f,       FLT_MAX,
                                     FLT_MIN, FLT_TRUE_MIN, std::numeric_limits<float>::infinity()};
  // The explicit length of 10 keeps the part after the NUL: three letters, the NUL and six more.
  // Built from the bare literal, the string would end at "nul".
  const std::vector<std::string> strings = {"", "digger", "Bagger \xC3\xBC \xE2\x9C\x93",
                                            std::string("nul\0inside", 10), std::string(100000, 'x')};
  SettingsStore::open(file_);
  for (size_t i = 0; i < ints.size(); ++i) SettingsStore::setInt(numbered("i", i), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) SettingsStore::setFloat(numbered("f", i), floats[i]);
  for (size_t i = 0; i < strings.size(); ++i) SettingsStore::setString(numbered("s", i), strings[i]);
  reopen();
  // The defaults used in these three loops (7, 7.0f and "?") are absent from the lists, so a lost
  // key cannot look like a stored value.
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(SettingsStore::getInt(numbered("i", i), 7), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(SettingsStore::getFloat(numbered("f", i), 7.0f), floats[i]) << "float " << i;
  for (size_t i = 0; i < strings.size(); ++i)
    EXPECT_EQ(SettingsStore::getString(numbered("s", i), "?"), strings[i]) << "string " << i;
}

TEST_F(SettingsStoreTest, DeletionsReachTheFileAndKeysComeSorted) {
  SettingsStore::open(file_);
  // Inserted out of order on purpose. Sorting is by character and not by number: Vehicle10Status
  // precedes Vehicle2Status because '1' is less than '2', and capitals precede small letters.
  for (const char* key : {"b", "Vehicle10Status", "a", "Vehicle2Status", "c"}) SettingsStore::setInt(key, 1);
  SettingsStore::deleteKey("c");
  // Deleting a key that was never written must leave the others alone.
  SettingsStore::deleteKey("never-set");
  reopen();
  EXPECT_EQ(SettingsStore::keys(), (std::vector<std::string>{"Vehicle10Status", "Vehicle2Status", "a", "b"}));

  SettingsStore::deleteAll();
  EXPECT_TRUE(SettingsStore::keys().empty());
  reopen();
  EXPECT_TRUE(SettingsStore::keys().empty());
  // Writing after deleteAll shows that the emptied file can still take and keep values.
  SettingsStore::setInt("a", 3);
  reopen();
  EXPECT_EQ(SettingsStore::getInt("a"), 3);
}

TEST_F(SettingsStoreTest, OpeningAFileReplacesWhatTheStoreHeld) {
  const std::string other = (dir_ / "other.db").string();
  SettingsStore::setInt("memoryOnly", 1);
  SettingsStore::open(file_);
  // Values set before the open are dropped, not merged into the file.
  EXPECT_FALSE(SettingsStore::hasKey("memoryOnly"));
  SettingsStore::setInt("Cash", 10);

  SettingsStore::open(other);  // no close in between
  EXPECT_FALSE(SettingsStore::hasKey("Cash"));
  SettingsStore::setInt("Cash", 20);

  // Both files use the key Cash with different numbers, so 10 here proves that the first file was
  // saved on the switch and that the 20 did not leak into it.
  SettingsStore::open(file_);
  EXPECT_EQ(SettingsStore::getInt("Cash"), 10);
  SettingsStore::open(other);
  EXPECT_EQ(SettingsStore::getInt("Cash"), 20);
}

// Exit ends the child through _exit, Kill through SIGKILL.
enum class ChildEnd { Exit, Kill };

class SettingsStoreKillTest : public SettingsStoreTest, public ::testing::WithParamInterface<ChildEnd> {};

// The child writes and dies at once, with no close and no destructors: what it
// set must already be in the file when the next run opens it.
TEST_P(SettingsStoreKillTest, ValueSetJustBeforeTheProcessDiesIsKept) {
  SettingsStore::open(file_);
  // A starting value of 1 lets the final check tell the child's 2500 from an older value that was
  // never overwritten.
  SettingsStore::setInt("Cash", 1);
  SettingsStore::close();  // the child must not inherit an open connection

  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    SettingsStore::open(file_);
    // The child must leave through _exit and not return or assert, or it would go on running the
    // test program as a second copy. Code 3 reaches the parent as a failed exit status.
    if (!SettingsStore::isOpen()) _exit(3);
    for (int level = 1; level <= 50; ++level) SettingsStore::setInt(numbered("Level", level), level);
    SettingsStore::setFloat("sound", 0.25f);
    SettingsStore::setString("name", "roller");
    // The last write before death is the one most likely to be lost if writes were held back.
    SettingsStore::setInt("Cash", 2500);
    // SIGKILL cannot be caught or delayed by a handler, so in this case the _exit below is not
    // reached.
    if (GetParam() == ChildEnd::Kill) raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  // The parent waits for the child to end before it touches the file; otherwise it could read
  // while the child is still writing.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (GetParam() == ChildEnd::Kill) {
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  } else {
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  // Nobody checkpointed: the values sit only in the write-ahead log.
  ASSERT_TRUE(fs::exists(file_ + "-wal"));
  // Has to be checked before the store is opened again, because SQLite may then move the log into
  // the main file and delete it.
  EXPECT_GT(fs::file_size(file_ + "-wal"), 0u);

  SettingsStore::open(file_);
  ASSERT_TRUE(SettingsStore::isOpen());
  EXPECT_EQ(SettingsStore::getInt("Cash"), 2500);
  EXPECT_EQ(SettingsStore::getFloat("sound"), 0.25f);
  EXPECT_EQ(SettingsStore::getString("name"), "roller");
  for (int level = 1; level <= 50; ++level) EXPECT_EQ(SettingsStore::getInt(numbered("Level", level)), level);
}

// The returned names become part of the test names, so they must be unique and use only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(ExitAndKill, SettingsStoreKillTest, ::testing::Values(ChildEnd::Exit, ChildEnd::Kill),
                         [](const auto& info) { return info.param == ChildEnd::Exit ? "Exit" : "SigKill"; });

// One way to produce a file the store cannot use: make receives the path and leaves the file
// there, and name becomes the suffix of the test name.
struct DamagedFile {
  const char* name;
  std::function<void(const std::string& file)> make;
};

std::string randomBytes(size_t count) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 rng(1234);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
  return bytes;
}

void makeStoreWithOverwrittenPages(const std::string& file) {
  SettingsStore::open(file);
  // 200 values of 300 bytes come to 60,000 bytes, so the rows fill many pages. The file must be
  // longer than 4096 bytes, since the unsigned subtraction below would wrap around otherwise.
  for (int i = 0; i < 200; ++i) SettingsStore::setString(numbered("key", i), std::string(300, 'v'));
  // Closing comes before the bytes are read, so that the rows are in the main file and not in the
  // write-ahead log.
  SettingsStore::close();
  // Keep the header and the schema page; ruin the pages holding the rows.
  std::string bytes = readBytes(file);
  std::memset(bytes.data() + 4096, 0x5a, bytes.size() - 4096);
  writeBytes(file, bytes);
}

// Builds a sound SQLite database whose prefs table has only a name column, so it is the table's
// shape that does not fit and not the file format.
void makeForeignDatabase(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(name TEXT); INSERT INTO prefs VALUES('x')", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

class SettingsStoreDamageTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(SettingsStoreDamageTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
  GetParam().make(file_);
  const std::string original = readBytes(file_);
  // readBytes also returns an empty string for a missing file, so without this check two missing
  // files would compare as equal below.
  ASSERT_FALSE(original.empty());
  // Making the file may itself have used the store; clearing here means that only the open below
  // can supply the expected error.
  Log::clearHistory();

  SettingsStore::open(file_);
  EXPECT_TRUE(errorLogged(file_)) << "the error names the file";
  // Compared inside EXPECT_TRUE so that a mismatch does not print kilobytes of binary data.
  EXPECT_TRUE(readBytes(file_ + ".corrupt.1") == original) << "moved aside unchanged";
  ASSERT_TRUE(SettingsStore::isOpen());
  EXPECT_TRUE(SettingsStore::keys().empty());

  SettingsStore::setInt("Cash", 77);
  Log::clearHistory();
  reopen();
  EXPECT_EQ(SettingsStore::getInt("Cash"), 77);
  EXPECT_FALSE(errorLogged(file_)) << "the fresh file opens cleanly";
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsStoreDamageTest,
    ::testing::Values(DamagedFile{"RandomBytes", [](const std::string& f) { writeBytes(f, randomBytes(8192)); }},
                      DamagedFile{"ShortText", [](const std::string& f) { writeBytes(f, "not a database\n"); }},
                      DamagedFile{"OverwrittenPages", makeStoreWithOverwrittenPages},
                      DamagedFile{"ForeignTable", makeForeignDatabase}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, UnusablePathFallsBackToMemoryAndTouchesNothing) {
  const fs::path folderAsFile = dir_ / "folder";
  fs::create_directory(folderAsFile);
  // The first path lies in a folder that does not exist, the second names a folder. Neither is a
  // damaged database, so nothing may be moved aside, and the missing folder must not be created.
  for (const fs::path& path : {dir_ / "missing" / "settings.db", folderAsFile}) {
    SCOPED_TRACE(path.string());
    Log::clearHistory();
    SettingsStore::open(path.string());
    EXPECT_FALSE(SettingsStore::isOpen());
    EXPECT_TRUE(errorLogged(path.string()));
    SettingsStore::setInt("Cash", 5);
    EXPECT_EQ(SettingsStore::getInt("Cash"), 5);
    EXPECT_FALSE(fs::exists(path.string() + ".corrupt.1"));
  }
  EXPECT_TRUE(fs::is_directory(folderAsFile));
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(SettingsStoreTest, KeysAndValuesWithSqlCharactersAreStoredVerbatim) {
  // The lengths matter for the last two keys: "x\0y" is given as three characters, so it would
  // collide with "x" if keys were cut at the NUL.
  const std::vector<std::string> keys = {
      "a'); DROP TABLE prefs;--", "\"quoted\"", "100%", "_", "?1", ":key", "with space", "",
      std::string("x\0y", 3),     "x",
  };
  const std::string sqlValue = "'); DELETE FROM prefs WHERE ('1'='1";
  SettingsStore::open(file_);
  // Numbering starts at 1 because getInt returns 0 for an absent key. "x\0y" gets 9 and "x" gets
  // 10; if the two collided, both would read 10.
  for (size_t i = 0; i < keys.size(); ++i) SettingsStore::setInt(keys[i], static_cast<int>(i) + 1);
  SettingsStore::setString("value", sqlValue);
  reopen();
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(SettingsStore::getInt(keys[i]), static_cast<int>(i) + 1) << i;
  EXPECT_EQ(SettingsStore::getString("value"), sqlValue);
  EXPECT_EQ(SettingsStore::keys().size(), keys.size() + 1);
  EXPECT_EQ(queryFile(file_, "SELECT count(*) FROM prefs"), static_cast<long long>(keys.size()) + 1);
}

// Restores the working folder even when an assertion returns early.
struct WorkingFolder {
  // The old folder is saved in the initializer, before the body changes it. The destructor runs as
  // the test body ends, so the test folder is no longer current when TearDown removes it.
  explicit WorkingFolder(const fs::path& path) : previous(fs::current_path()) { fs::current_path(path); }
  ~WorkingFolder() { fs::current_path(previous); }
  fs::path previous;
};

TEST_F(SettingsStoreTest, RelativeNamesAreAlwaysPlainFiles) {
  WorkingFolder folder(dir_);
  // SQLite gives both names a special meaning, a URI asking for a memory database and the memory
  // database itself. The store must instead create files with exactly these names and find the
  // value there again.
  for (const std::string name : {"file:settings.db?mode=memory", ":memory:"}) {
    SCOPED_TRACE(name);
    SettingsStore::open(name);
    SettingsStore::setInt("Cash", 9);
    SettingsStore::close();
    EXPECT_TRUE(fs::is_regular_file(dir_ / name));
    SettingsStore::open(name);
    EXPECT_EQ(SettingsStore::getInt("Cash"), 9);
  }
}

}  // namespace
}  // namespace hs
