#pragma once
#include <string>
#include <vector>

#include "engine/core/Describe.h"

// The objective texts of every level, one list per mode in mode order
// (assets/objectives.json); shared with the level selection's descriptions.
struct ObjTextsClass {
  std::string modeName;
  std::vector<std::string> objectives;
};

struct ObjectiveTable {
  std::string asset;
  std::vector<ObjTextsClass> Objectives;

  // The text of level index `index` (0-based) of mode `mode`, or null when there is none.
  const std::string* text(int mode, int index) const;
  // Reads an asset; an unreadable one gives an empty table and a log line.
  static ObjectiveTable load(const std::string& assetName);
};

template <>
struct hs::FieldCodec<ObjectiveTable> {
  static std::string typeName() { return "ObjectiveTable"; }
  static Json toJson(const ObjectiveTable& t) { return t.asset; }
  static void fromJson(ObjectiveTable& t, const Json& j, RefResolver*) {
    t = ObjectiveTable::load(j.get<std::string>());
  }
  static void copy(const ObjectiveTable& s, ObjectiveTable& d, const CloneMap&) { d = s; }
};
