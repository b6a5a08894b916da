/*
 * Reads the objective texts of each mode from a JSON asset and looks one up by mode and index,
 * with null for either out of range. The pointer leads into the table itself, so it must not be
 * kept across a reload.
 */
#include "game/mission/ObjectiveTable.h"

#include "engine/platform/Assets.h"
#include "engine/platform/Log.h"

const std::string* ObjectiveTable::text(int mode, int index) const {
  if (mode < 0 || mode >= static_cast<int>(Objectives.size())) return nullptr;
  const auto& list = Objectives[mode].objectives;
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[index];
}

ObjectiveTable ObjectiveTable::load(const std::string& assetName) {
  ObjectiveTable table;
  table.asset = assetName;
  try {
    const hs::Json& doc = hs::Assets::read(assetName);
    for (const auto& mode : doc.at("Objectives")) {
      ObjTextsClass entry;
      entry.modeName = mode.at("modeName").get<std::string>();
      entry.objectives = mode.at("objectives").get<std::vector<std::string>>();
      table.Objectives.push_back(std::move(entry));
    }
  } catch (const std::exception& e) {
    hs::Log::error(std::string("Objective table ") + assetName + " unusable: " + e.what());
    // Modes read before the failure go too, so the table is either whole or empty. The asset name
    // stays, and toJson still writes it.
    table.Objectives.clear();
  }
  return table;
}
