#pragma once
#include <nlohmann/json_fwd.hpp>

namespace hs {

struct TypeInfo;
using Json = nlohmann::json;

// What a data file may say about a registered type, for people who edit
// scene files by hand: {"class", "base", "fields": [{"name", "type",
// "default"}], "operations": [{"name", "argument"}], "statics": [{"name",
// "type", "value"}]}. Inherited fields and operations come after the type's
// own; defaults are read from a default-made instance (null for an abstract
// type).
Json describeType(const TypeInfo& type);

}  // namespace hs
