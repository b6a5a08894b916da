#pragma once
#include <string>

#include "game/state/PrefKeys.h"

// Cash and the level number of each mode, over the settings store.
class DatabaseManager {
public:
  static inline const std::string cashPref = PrefKeys::Cash;
  static inline const std::string _levelPref = PrefKeys::LevelChoiceSuffix;
  static inline const std::string soundPref = PrefKeys::Sound;

  static int GetCash();
  // Adds newCash to the stored cash (the name is historical; callers pass the amount to add).
  static void SetCash(int newCash);
  static void DeductCash(int newCash);
  static void SetLevelNo(int _levelNo, const std::string& mode);
  // The level key of the current mode.
  static int GetLevelNo();
};
