#pragma once
#include <string>

// Every key the game keeps in the settings store. Saved games carry these
// exact spellings, so the odd ones (the misspelt mode unlocks, "g", the two
// cases of the free vehicle) stay as they are.
namespace PrefKeys {

inline constexpr char Cash[] = "Cash";
inline constexpr char Sound[] = "sound";
inline constexpr char MusicVolume[] = "MusicVolume";
inline constexpr char EffectsVolume[] = "EffectsVolume";
inline constexpr char MenuSoundSet[] = "g";         // the main menu has set the first-run volume
inline constexpr char FirstTime[] = "firstTime";    // the sound manager has set the first-run volume
inline constexpr char Controls[] = "Controls";      // the steering mode
inline constexpr char InvertLook[] = "InvertLook";  // the look-around camera turns the other way
inline constexpr char Captions[] = "Captions";      // 0: no captions for the sounds that carry meaning
inline constexpr char AgeVerify[] = "AgeVerify";
inline constexpr char Privacy[] = "Privacy";
inline constexpr char AllLevels[] = "AllLevels";
inline constexpr char AllVehicles[] = "AllVehicles";
inline constexpr char FreeVehicleOffer[] = "freeVehicle";  // the main menu's free-vehicle reward
inline constexpr char FreeVehicle[] = "FreeVehicle";       // the garage's choice: a free vehicle
inline constexpr char PremiumVehicle[] = "PremiumVehicle";
inline constexpr char SelectedVehicle[] = "SelectedVehicle";
inline constexpr char ProVehicle[] = "ProVehicle";
inline constexpr char SecondModeUnlocked[] = "SecondModeUnlcoked";
inline constexpr char ThirdModeUnlocked[] = "ThirdModeUnlcoked";
inline constexpr char LevelStars[] = "LevelStars";
inline constexpr char CustomInter[] = "CustomInter1";
inline constexpr char AlreadyRated[] = "AlreadyRated";
inline constexpr char LevelChoiceSuffix[] = "C_LevelChoice";

// The level a mode continues from: the mode name, then "C_LevelChoice".
inline std::string levelChoice(const std::string& mode) { return mode + LevelChoiceSuffix; }
// How many levels of a mode are open: "T_Levels" + mode name.
inline std::string openLevels(const std::string& mode) { return "T_Levels" + mode; }
// Garage vehicle n is owned: "Vehicle<n>Status".
inline std::string vehicleStatus(int n) { return "Vehicle" + std::to_string(n) + "Status"; }
// The pro version of vehicle n is owned: "Vehicle<n>Pro".
inline std::string vehiclePro(int n) { return "Vehicle" + std::to_string(n) + "Pro"; }
// A level's best time: "Best" + mode name + level number.
inline std::string bestTime(const std::string& mode, int level) { return "Best" + mode + std::to_string(level); }

}  // namespace PrefKeys
