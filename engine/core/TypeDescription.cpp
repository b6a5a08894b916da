/*
 * Summarises a registered component type as JSON by walking its TypeInfo and, for fields and
 * operations, the chain of its bases. Defaults come from a temporary component that each field's
 * getter reads and that is destroyed when the call returns.
 */
#include "engine/core/TypeDescription.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace hs {
namespace {

std::string typeNameOf(std::string (*typeName)()) { return typeName ? typeName() : "value"; }

// The sample is of the most derived type, so an inherited field shows the default that the derived
// constructor leaves in it.
Json fieldsOf(const TypeInfo& type, const Component* sample) {
  Json fields = Json::array();
  for (const TypeInfo* t = &type; t; t = t->base())
    for (const FieldInfo& f : t->fields)
      fields.push_back(
          {{"name", f.name}, {"type", typeNameOf(f.typeName)}, {"default", sample ? f.get(*sample) : Json()}});
  return fields;
}

Json operationsOf(const TypeInfo& type) {
  Json ops = Json::array();
  for (const TypeInfo* t = &type; t; t = t->base())
    for (const OperationInfo& o : t->operations)
      ops.push_back({{"name", o.name}, {"argument", o.argument.empty() ? Json() : Json(o.argument)}});
  return ops;
}

// Lists only the type's own statics, not those of its bases, with the values they hold at the time
// of the call.
Json staticsOf(const TypeInfo& type) {
  Json statics = Json::array();
  for (const StaticInfo& s : type.statics)
    statics.push_back({{"name", s.name}, {"type", typeNameOf(s.typeName)}, {"value", s.get()}});
  return statics;
}

}  // namespace

Json describeType(const TypeInfo& type) {
  // Never awoken nor added to a scene: only its constructor runs.
  std::unique_ptr<Component> sample = type.create ? type.create() : nullptr;
  const TypeInfo* base = type.base();
  return {{"class", type.name},
          {"base", base ? Json(base->name) : Json()},
          {"fields", fieldsOf(type, sample.get())},
          {"operations", operationsOf(type)},
          {"statics", staticsOf(type)}};
}

}  // namespace hs
