#include "game/state/BestTimes.h"

#include "engine/store/SettingsStore.h"

using hs::SettingsStore;

std::string BestTimes::key(const std::string& mode, int level) { return "Best" + mode + std::to_string(level); }

void BestTimes::record(const std::string& mode, int level, int seconds) {
  if (level < 1 || seconds < 0) return;
  std::optional<int> now = best(mode, level);
  if (!now || seconds < *now) SettingsStore::setInt(key(mode, level), seconds);
}

std::optional<int> BestTimes::best(const std::string& mode, int level) {
  std::string k = key(mode, level);
  if (!SettingsStore::typeOf(k)) return std::nullopt;
  return SettingsStore::getInt(k, 0);
}
