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
  // held. A corrupt file is moved aside to "<file>.corrupt" and a fresh one
  // started; any other failure logs an error and leaves an empty in-memory store.
  static void open(const std::string& filePath);
  // Closes the file; the store is empty and in-memory again.
  static void close();
  // True when backed by a file.
  static bool isOpen();

  static int getInt(const std::string& key, int defaultValue = 0);
  static float getFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string getString(const std::string& key, const std::string& defaultValue = "");
  static void setInt(const std::string& key, int value);
  static void setFloat(const std::string& key, float value);
  static void setString(const std::string& key, const std::string& value);

  static bool hasKey(const std::string& key);
  enum class Type { Int, Float, String };
  static std::optional<Type> typeOf(const std::string& key);
  static void deleteKey(const std::string& key);
  static void deleteAll();
  // Every key, sorted by byte order.
  static std::vector<std::string> keys();
};

}  // namespace hs
