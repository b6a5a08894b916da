/*
 * Keeps the lowest time for each mode and level in the settings store.
 */
#include "game/state/BestTimes.h"

#include "engine/store/SettingsStore.h"
#include "game/state/PrefKeys.h"

using hs::SettingsStore;

std::string BestTimes::key(const std::string& mode, int level) { return PrefKeys::bestTime(mode, level); }

void BestTimes::record(const std::string& mode, int level, int seconds) {
  if (level < 1 || seconds < 0) return;
  std::optional<int> now = best(mode, level);
  // An equal time leaves the stored one alone.
  if (!now || seconds < *now) SettingsStore::setInt(key(mode, level), seconds);
}

std::optional<int> BestTimes::best(const std::string& mode, int level) {
  std::string k = key(mode, level);
  // Checking that the key exists tells a level with no time from one with a stored time of 0.
  if (!SettingsStore::typeOf(k)) return std::nullopt;
  return SettingsStore::getInt(k, 0);
}
