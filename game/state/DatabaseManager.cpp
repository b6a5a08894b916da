/*
 * Reads and writes the player's cash and the level number of each mode in the settings store, with
 * 0 for a value not yet stored.
 */
#include "game/state/DatabaseManager.h"

#include "engine/store/SettingsStore.h"
#include "game/state/RunState.h"

using hs::SettingsStore;

int DatabaseManager::GetCash() { return SettingsStore::getInt(cashPref, 0); }

// Plain 32-bit arithmetic on the stored value, wrapping like the saved format always has.
static int addWrapping(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }

// Despite its name this adds to the balance: 100 stored and 50 passed in give 150.
void DatabaseManager::SetCash(int newCash) { SettingsStore::setInt(cashPref, addWrapping(GetCash(), newCash)); }

void DatabaseManager::DeductCash(int newCash) { SettingsStore::setInt(cashPref, addWrapping(GetCash(), -newCash)); }

void DatabaseManager::SetLevelNo(int _levelNo, const std::string& mode) {
  SettingsStore::setInt(mode + _levelPref, _levelNo);
}

// Reads the level of the currently chosen mode, whereas SetLevelNo writes to the mode it is given.
int DatabaseManager::GetLevelNo() { return SettingsStore::getInt(RunState::choiceModeName + _levelPref, 0); }
