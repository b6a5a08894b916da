#pragma once
#include <optional>
#include <string>
#include <vector>

namespace hs {

// Persistent typed key-value settings (cash, unlocks, volume, ...).
// Reads come from an in-memory cache; every write goes straight through to
// an SQLite file, so a value that was set survives the process being killed.
// With no file open the store lives in memory only (headless tests rely on it).
// Keys are exact, case-sensitive strings; each holds one typed value, and a
// getter of another type sees its default. All calls are thread-safe.
class SettingsStore {
public:
  // Opens (creates) the store file and loads it, replacing whatever the store
  // held. A corrupt file is moved aside to "<file>.corrupt.N" (the first free
  // N) and a fresh one started. A file that cannot be written (a read-only
  // folder) is read and kept read-only; any other failure logs an error and
  // leaves an empty in-memory store. Either way later writes report failure.
  static void open(const std::string& filePath);
  // Closes the file; the store is empty and in-memory again.
  static void close();
  // True when backed by a file (perhaps read-only).
  static bool isOpen();
  static bool isReadOnly();
  // True while some value set in this run has not reached the asked-for file.
  static bool savingFails();
  // Tries again to write what failed (reopening the file for writing when it
  // was read-only or missing); true when nothing is left unsaved.
  static bool retryUnsaved();

  static int getInt(const std::string& key, int defaultValue = 0);
  static float getFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string getString(const std::string& key, const std::string& defaultValue = "");
  // False when the value did not reach the file (it is kept in memory and
  // written with a later successful write). A memory-only store always succeeds.
  static bool setInt(const std::string& key, int value);
  static bool setFloat(const std::string& key, float value);
  static bool setString(const std::string& key, const std::string& value);

  static bool hasKey(const std::string& key);
  enum class Type { Int, Float, String };
  static std::optional<Type> typeOf(const std::string& key);
  static bool deleteKey(const std::string& key);
  static bool deleteAll();
  // Every key, sorted by byte order.
  static std::vector<std::string> keys();
};

}  // namespace hs
