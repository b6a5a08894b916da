#pragma once
#include <string>

// Cash and the level number of each mode, over the settings store.
class DatabaseManager {
public:
  static inline const std::string cashPref = "Cash";
  static inline const std::string _levelPref = "C_LevelChoice";
  static inline const std::string soundPref = "sound";

  static int GetCash();
  // Adds newCash to the stored cash (the name is historical; callers pass the amount to add).
  static void SetCash(int newCash);
  static void DeductCash(int newCash);
  static void SetLevelNo(int _levelNo, const std::string& mode);
  // The level key of the current mode.
  static int GetLevelNo();
};
