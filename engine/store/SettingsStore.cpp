#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "engine/platform/Log.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

// The alternatives' order is the type code written to the file and the order
// of SettingsStore::Type: never reorder them.
using Value = std::variant<int, float, std::string>;
using Cache = std::unordered_map<std::string, Value>;
constexpr int kIntCode = 0;
constexpr int kFloatCode = 1;
constexpr int kStringCode = 2;
static_assert(std::is_same_v<std::variant_alternative_t<kIntCode, Value>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloatCode, Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kStringCode, Value>, std::string>);
static_assert(static_cast<int>(SettingsStore::Type::Int) == kIntCode);
static_assert(static_cast<int>(SettingsStore::Type::Float) == kFloatCode);
static_assert(static_cast<int>(SettingsStore::Type::String) == kStringCode);

// Long enough to ride out another process's checkpoint, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 500;

constexpr const char* kSchemaSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, "
    "ivalue INTEGER, fvalue REAL, svalue TEXT)";
constexpr const char* kJournalSql[] = {
    "PRAGMA journal_mode=WAL",
    // In WAL mode NORMAL still commits every transaction to the log before
    // returning, so a killed process loses nothing; only power loss could.
    "PRAGMA synchronous=NORMAL",
};
constexpr const char* kUpsertSql =
    "INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kSelectSql = "SELECT key, type, ivalue, fvalue, svalue FROM prefs";

// An open store file and the statements every write reuses.
struct Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  std::string path;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { close(); }

  void close() {
    for (sqlite3_stmt** st : {&upsert, &remove, &removeAll}) {
      sqlite3_finalize(*st);
      *st = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
    path.clear();
  }
};

struct StoreState {
  std::mutex mutex;
  Cache cache;
  Connection file;  // file.db == nullptr: memory only
};

StoreState& state() {
  static StoreState s;
  return s;
}

enum class OpenStatus { Ok, Damaged, Failed };

struct OpenResult {
  OpenStatus status;
  std::string reason;
};

// A foreign, corrupt or wrongly shaped file: unusable as it is, but moving it
// aside destroys nothing. Locks, I/O and permission errors are left alone.
bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

// SQLite would read relative names such as "file:..." as URIs and
// ":memory:" as no file at all; "./" keeps every name a plain path.
std::string literalPath(const std::string& path) { return path.starts_with('/') ? path : "./" + path; }

OpenResult fail(Connection& c, int rc, std::string reason = "") {
  if (reason.empty()) reason = c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc);
  c.close();
  return {isDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed, std::move(reason)};
}

std::string columnText(sqlite3_stmt* st, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// A damaged page deep in the file would otherwise only surface on a later write.
int quickCheck(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st);
  const bool ok = rc == SQLITE_ROW && columnText(st, 0) == "ok";
  sqlite3_finalize(st);
  return rc == SQLITE_ROW ? (ok ? SQLITE_OK : SQLITE_CORRUPT) : rc;
}

int prepareWrites(Connection& c) {
  int rc = sqlite3_prepare_v3(c.db, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &c.upsert, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(c.db, kDeleteSql, -1, SQLITE_PREPARE_PERSISTENT, &c.remove, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v3(c.db, kDeleteAllSql, -1, SQLITE_PREPARE_PERSISTENT, &c.removeAll, nullptr);
  return rc;
}

void loadRow(sqlite3_stmt* st, Cache& cache, int& unknownRows) {
  std::string key = columnText(st, 0);
  switch (sqlite3_column_int(st, 1)) {
    case kIntCode: cache.insert_or_assign(std::move(key), Value(sqlite3_column_int(st, 2))); break;
    case kFloatCode:
      cache.insert_or_assign(std::move(key), Value(static_cast<float>(sqlite3_column_double(st, 3))));
      break;
    case kStringCode: cache.insert_or_assign(std::move(key), Value(columnText(st, 4))); break;
    default: ++unknownRows;
  }
}

int loadRows(Connection& c, Cache& cache) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(c.db, kSelectSql, -1, &st, nullptr);
  int unknownRows = 0;
  while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    loadRow(st, cache, unknownRows);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  // Rows of a type this build does not know are skipped, not fatal: they may come from a newer build.
  if (unknownRows > 0)
    Log::error("SettingsStore: skipped " + std::to_string(unknownRows) + " entries of unknown type in " + c.path);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

OpenResult openFile(Connection& c, Cache& cache, const std::string& path) {
  if (path.empty()) return {OpenStatus::Failed, "no file name given"};
  c.path = path;
  int rc = sqlite3_open_v2(literalPath(path).c_str(), &c.db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    OpenResult result{OpenStatus::Failed, c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc)};
    c.close();
    return result;
  }
  sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
  // Check the file before changing its journal mode, so a file that is moved
  // aside keeps its bytes exactly.
  if ((rc = quickCheck(c.db)) != SQLITE_OK) return fail(c, rc, rc == SQLITE_CORRUPT ? "integrity check failed" : "");
  if ((rc = sqlite3_exec(c.db, kSchemaSql, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(c, rc);
  if ((rc = prepareWrites(c)) != SQLITE_OK) return fail(c, rc);
  for (const char* sql : kJournalSql)
    if ((rc = sqlite3_exec(c.db, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(c, rc);
  if ((rc = loadRows(c, cache)) != SQLITE_OK) {
    cache.clear();
    return fail(c, rc);
  }
  return {OpenStatus::Ok, ""};
}

// The log travels with its database so the pair can still be examined; a
// stale log must never sit beside the fresh file, which would replay it.
bool moveAside(const std::string& path, std::error_code& ec) {
  const std::string aside = path + ".corrupt";
  std::error_code ignored;
  fs::remove(aside + "-wal", ignored);
  fs::remove(aside + "-shm", ignored);
  fs::rename(path, aside, ec);
  if (ec) return false;
  fs::rename(path + "-wal", aside + "-wal", ignored);
  fs::remove(path + "-wal", ignored);
  fs::remove(path + "-shm", ignored);
  return true;
}

OpenResult recoverDamaged(StoreState& s, const std::string& path, const std::string& reason) {
  Log::error("SettingsStore: " + path + " is unreadable (" + reason + "); moving it to " + path +
             ".corrupt and starting a fresh store");
  std::error_code ec;
  if (!moveAside(path, ec)) return {OpenStatus::Failed, "could not move it aside: " + ec.message()};
  return openFile(s.file, s.cache, path);
}

// One statement in autocommit mode is a whole transaction, committed to the
// file before this returns. The message is built only on failure: writes are
// on the hot path.
void runWrite(Connection& c, sqlite3_stmt* st, std::string_view action, const std::string* key = nullptr) {
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_DONE)
    Log::error("SettingsStore: could not " + std::string(action) + (key ? " '" + *key + "'" : "") + " in " +
               c.path + ": " + sqlite3_errmsg(c.db));
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
}

void bindText(sqlite3_stmt* st, int index, const std::string& text) {
  sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void saveRow(Connection& c, const std::string& key, const Value& value) {
  bindText(c.upsert, 1, key);
  sqlite3_bind_int(c.upsert, 2, static_cast<int>(value.index()));
  if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(c.upsert, 3, *i);
  if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(c.upsert, 4, *f);
  if (const std::string* text = std::get_if<std::string>(&value)) bindText(c.upsert, 5, *text);
  runWrite(c, c.upsert, "save", &key);
}

void store(const std::string& key, Value value) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file.db) saveRow(s.file, key, value);
  // Kept even when the write failed, so this run still behaves consistently.
  s.cache.insert_or_assign(key, std::move(value));
}

template <typename T>
T read(const std::string& key, T fallback) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  auto it = s.cache.find(key);
  if (it == s.cache.end()) return fallback;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : std::move(fallback);
}

}  // namespace

void SettingsStore::open(const std::string& filePath) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.file.close();
  s.cache.clear();
  OpenResult result = openFile(s.file, s.cache, filePath);
  if (result.status == OpenStatus::Damaged) result = recoverDamaged(s, filePath, result.reason);
  if (result.status != OpenStatus::Ok) {
    Log::error("SettingsStore: cannot use " + filePath + " (" + result.reason + "); settings stay in memory only");
    return;
  }
  Log::info("SettingsStore: opened " + filePath + " with " + std::to_string(s.cache.size()) + " keys");
}

void SettingsStore::close() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.file.close();
  s.cache.clear();
}

bool SettingsStore::isOpen() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.file.db != nullptr;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) { return read<int>(key, defaultValue); }

float SettingsStore::getFloat(const std::string& key, float defaultValue) { return read<float>(key, defaultValue); }

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) {
  return read<std::string>(key, defaultValue);
}

void SettingsStore::setInt(const std::string& key, int value) { store(key, value); }
void SettingsStore::setFloat(const std::string& key, float value) { store(key, value); }
void SettingsStore::setString(const std::string& key, const std::string& value) { store(key, value); }

bool SettingsStore::hasKey(const std::string& key) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.cache.contains(key);
}

std::optional<SettingsStore::Type> SettingsStore::typeOf(const std::string& key) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  auto it = s.cache.find(key);
  if (it == s.cache.end()) return std::nullopt;
  return static_cast<Type>(it->second.index());
}

void SettingsStore::deleteKey(const std::string& key) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.cache.erase(key);
  if (!s.file.db) return;
  bindText(s.file.remove, 1, key);
  runWrite(s.file, s.file.remove, "delete", &key);
}

void SettingsStore::deleteAll() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.cache.clear();
  if (s.file.db) runWrite(s.file, s.file.removeAll, "delete every key");
}

std::vector<std::string> SettingsStore::keys() {
  auto& s = state();
  std::vector<std::string> out;
  {
    std::lock_guard lock(s.mutex);
    out.reserve(s.cache.size());
    for (const auto& entry : s.cache) out.push_back(entry.first);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace hs
