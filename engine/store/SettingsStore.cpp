#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <sqlite3.h>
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

  // Takes over another connection's file and statements.
  void takeFrom(Connection& other) {
    close();
    std::swap(db, other.db);
    std::swap(upsert, other.upsert);
    std::swap(remove, other.remove);
    std::swap(removeAll, other.removeAll);
    std::swap(path, other.path);
  }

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
  // Set while a file was asked for: without a connection, or read-only, no write reaches it.
  std::string wanted;
  bool readOnly = false;
  // Keys whose latest value (or removal) has not reached the file yet; tried again with later writes.
  std::set<std::string> unsaved;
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
    case kIntCode:
      cache.insert_or_assign(std::move(key), Value(sqlite3_column_int(st, 2)));
      break;
    case kFloatCode:
      cache.insert_or_assign(std::move(key), Value(static_cast<float>(sqlite3_column_double(st, 3))));
      break;
    case kStringCode:
      cache.insert_or_assign(std::move(key), Value(columnText(st, 4)));
      break;
    default:
      ++unknownRows;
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

// SQLite reads "file:" names as URIs; everything but the plain characters is escaped.
std::string uriFor(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char ch : fs::absolute(path).string()) {
    if (std::isalnum(ch) || std::strchr("/-._~", ch)) uri += static_cast<char>(ch);
    else uri += {'%', hex[ch >> 4], hex[ch & 15]};
  }
  return uri;
}

OpenResult openReadWrite(Connection& c, Cache& cache, const std::string& path) {
  if (path.empty()) return {OpenStatus::Failed, "no file name given"};
  c.path = path;
  int rc = sqlite3_open_v2(literalPath(path).c_str(), &c.db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    OpenResult result{OpenStatus::Failed, c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc)};
    c.close();
    return result;
  }
  // SQLite falls back to reading a file it may not write; that is handled as read-only below.
  if (sqlite3_db_readonly(c.db, "main") == 1) return fail(c, SQLITE_READONLY, "the file cannot be written");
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

// An existing file in a folder that cannot be written: its values are read
// so progress is not lost from view. A log left by a killed run is read too;
// without one (no shared-memory file can be made) the file is read as it is.
OpenResult openReadOnly(Connection& c, Cache& cache, const std::string& path) {
  for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
    c.path = path;
    int rc = sqlite3_open_v2((uriFor(path) + query).c_str(), &c.db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) rc = quickCheck(c.db);
    if (rc == SQLITE_OK) rc = prepareWrites(c);
    if (rc == SQLITE_OK) rc = loadRows(c, cache);
    if (rc == SQLITE_OK) return {OpenStatus::Ok, ""};
    cache.clear();
    OpenResult result = fail(c, rc);
    if (result.status == OpenStatus::Damaged && (rc & 0xff) != SQLITE_ERROR) return result;
  }
  return {OpenStatus::Failed, "cannot be read"};
}

// Each damaged file is kept under the first free "<file>.corrupt.N".
std::string freeAsideName(const std::string& path) {
  for (int n = 1;; ++n) {
    std::string aside = path + ".corrupt." + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(aside, ec)) && !fs::exists(fs::symlink_status(aside + "-wal", ec))) return aside;
  }
}

// The log travels with its database so the pair can still be examined; a
// stale log must never sit beside the fresh file, which would replay it.
bool moveAside(const std::string& path, const std::string& aside, std::error_code& ec) {
  std::error_code ignored;
  fs::rename(path, aside, ec);
  if (ec) return false;
  fs::rename(path + "-wal", aside + "-wal", ignored);
  fs::remove(path + "-wal", ignored);
  fs::remove(path + "-shm", ignored);
  return true;
}

OpenResult recoverDamaged(StoreState& s, const std::string& path, const std::string& reason) {
  const std::string aside = freeAsideName(path);
  Log::error("SettingsStore: " + path + " is unreadable (" + reason + "); moving it to " + aside +
             " and starting a fresh store");
  std::error_code ec;
  if (!moveAside(path, aside, ec)) return {OpenStatus::Failed, "could not move it aside: " + ec.message()};
  return openReadWrite(s.file, s.cache, path);
}

// One statement in autocommit mode is a whole transaction, committed to the
// file before this returns. The message is built only on failure: writes are
// on the hot path.
bool runWrite(Connection& c, sqlite3_stmt* st, std::string_view action, const std::string* key = nullptr) {
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_DONE)
    Log::error("SettingsStore: could not " + std::string(action) + (key ? " '" + *key + "'" : "") + " in " + c.path +
               ": " + sqlite3_errmsg(c.db));
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return rc == SQLITE_DONE;
}

void bindText(sqlite3_stmt* st, int index, const std::string& text) {
  sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

bool saveRow(Connection& c, const std::string& key, const Value& value) {
  bindText(c.upsert, 1, key);
  sqlite3_bind_int(c.upsert, 2, static_cast<int>(value.index()));
  if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(c.upsert, 3, *i);
  if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(c.upsert, 4, *f);
  if (const std::string* text = std::get_if<std::string>(&value)) bindText(c.upsert, 5, *text);
  return runWrite(c, c.upsert, "save", &key);
}

bool removeRow(Connection& c, const std::string& key) {
  bindText(c.remove, 1, key);
  return runWrite(c, c.remove, "delete", &key);
}

// A read-only file is open for reading only: trying a write there would fail,
// and log that it failed, on every set.
bool writable(const StoreState& s) { return s.file.db && !s.readOnly; }

// Writes what earlier failures left behind, oldest trouble first. True when
// nothing is left unsaved.
bool flushUnsaved(StoreState& s) {
  if (!writable(s)) return s.unsaved.empty();
  for (auto it = s.unsaved.begin(); it != s.unsaved.end();) {
    auto value = s.cache.find(*it);
    bool ok = value != s.cache.end() ? saveRow(s.file, *it, value->second) : removeRow(s.file, *it);
    if (!ok) return false;
    it = s.unsaved.erase(it);
  }
  return true;
}

// Records the outcome of one write: a key that did not reach the file is
// tried again with later writes; one that did lets the earlier ones through.
bool settle(StoreState& s, const std::string& key, bool written) {
  if (s.wanted.empty()) return true;  // memory only by choice: nothing to reach
  if (!written) {
    s.unsaved.insert(key);
    return false;
  }
  s.unsaved.erase(key);
  flushUnsaved(s);
  return true;
}

bool store(const std::string& key, Value value) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  bool written = writable(s) && saveRow(s.file, key, value);
  // Kept even when the write failed, so this run still behaves consistently.
  s.cache.insert_or_assign(key, std::move(value));
  return settle(s, key, written);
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
  s.unsaved.clear();
  s.readOnly = false;
  s.wanted = filePath;
  OpenResult result = openReadWrite(s.file, s.cache, filePath);
  if (result.status == OpenStatus::Damaged) result = recoverDamaged(s, filePath, result.reason);
  std::error_code ec;
  if (result.status == OpenStatus::Failed && !filePath.empty() && fs::is_regular_file(filePath, ec) &&
      openReadOnly(s.file, s.cache, filePath).status == OpenStatus::Ok) {
    s.readOnly = true;
    Log::error("SettingsStore: " + filePath + " cannot be written (" + result.reason + "); its " +
               std::to_string(s.cache.size()) + " keys are read, but changes are not saved");
    return;
  }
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
  s.unsaved.clear();
  s.readOnly = false;
  s.wanted.clear();
}

bool SettingsStore::isOpen() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.file.db != nullptr;
}

bool SettingsStore::isReadOnly() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.readOnly;
}

bool SettingsStore::savingFails() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return !s.wanted.empty() && (!s.file.db || s.readOnly || !s.unsaved.empty());
}

bool SettingsStore::retryUnsaved() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.wanted.empty()) return true;
  if (!s.file.db || s.readOnly) {
    // The folder may have become writable again (space freed, remounted).
    Connection trial;
    Cache onDisk;
    if (openReadWrite(trial, onDisk, s.wanted).status != OpenStatus::Ok) return false;
    s.file.takeFrom(trial);
    s.readOnly = false;
    // What this run changed goes over what the file held.
    for (const auto& [key, value] : s.cache)
      if (auto it = onDisk.find(key); it == onDisk.end() || it->second != value) s.unsaved.insert(key);
    for (const auto& [key, value] : onDisk)
      if (!s.cache.contains(key)) s.unsaved.insert(key);
    Log::info("SettingsStore: " + s.wanted + " can be written again");
  }
  return flushUnsaved(s);
}

int SettingsStore::getInt(const std::string& key, int defaultValue) { return read<int>(key, defaultValue); }

float SettingsStore::getFloat(const std::string& key, float defaultValue) { return read<float>(key, defaultValue); }

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) {
  return read<std::string>(key, defaultValue);
}

bool SettingsStore::setInt(const std::string& key, int value) { return store(key, value); }
bool SettingsStore::setFloat(const std::string& key, float value) { return store(key, value); }
bool SettingsStore::setString(const std::string& key, const std::string& value) { return store(key, value); }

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

bool SettingsStore::deleteKey(const std::string& key) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.cache.erase(key);
  return settle(s, key, writable(s) && removeRow(s.file, key));
}

bool SettingsStore::deleteAll() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  bool written = writable(s) && runWrite(s.file, s.file.removeAll, "delete every key");
  // Every key the file may still hold is to be removed from it later.
  if (!written && !s.wanted.empty())
    for (const auto& entry : s.cache) s.unsaved.insert(entry.first);
  s.cache.clear();
  if (written) s.unsaved.clear();
  return written || s.wanted.empty();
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
