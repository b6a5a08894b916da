#pragma once
#include <string>

#include "engine/core/Describe.h"

namespace hs {

class GameObject;

// A template (prefab or level file) named by its asset path.
struct PrefabRef {
  std::string asset;
  bool empty() const { return asset.empty(); }
  // Creates a copy under `parent`; nullptr (with a log line) when it cannot.
  GameObject* instantiate(GameObject* parent = nullptr) const;
};

template <>
struct FieldCodec<PrefabRef> {
  static std::string typeName() { return "prefab"; }
  static Json toJson(const PrefabRef& p) { return p.asset; }
  static void fromJson(PrefabRef& p, const Json& j, RefResolver*) { p.asset = j.is_null() ? "" : j.get<std::string>(); }
  static void copy(const PrefabRef& s, PrefabRef& d, const CloneMap&) { d = s; }
};

}  // namespace hs
