/*
 * Keeps the process-wide table of component types and answers lookups by name or C++ type. Member
 * lookups start at the most derived type and follow base(), which itself goes through the
 * registry, so a base may be registered after the types derived from it. Calls by operation name
 * use the same walk, starting from the component's own type.
 */
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Component.h"

namespace hs {
namespace {

struct Registry {
  // Owns the entries. Both maps hold raw pointers, which stay valid when the vector grows because
  // each entry is allocated separately.
  std::vector<std::unique_ptr<TypeInfo>> types;
  std::unordered_map<std::string, TypeInfo*> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};

// Created on first use, so a registration that runs during static initialisation already finds it
// constructed.
Registry& registry() {
  static Registry r;
  return r;
}

template <class T>
const T* findNamed(const std::vector<T>& items, std::string_view name) {
  for (const auto& item : items)
    if (item.name == name) return &item;
  return nullptr;
}

}  // namespace

Object* CloneMap::map(const Object* original) const {
  auto it = map_.find(original);
  return it != map_.end() ? it->second : const_cast<Object*>(original);
}

// The nearest declaration wins: a field in a derived type hides one of the same name in a base.
const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (auto* f = findNamed(t->fields, n)) return f;
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (auto* o = findNamed(t->operations, n)) return o;
  return nullptr;
}

const StaticInfo* TypeInfo::staticValue(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (auto* s = findNamed(t->statics, n)) return s;
  return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (t == &other) return true;
  return false;
}

// An unregistered base also gives nullptr, which ends a walk up the chain just as having no base
// does.
const TypeInfo* TypeInfo::base() const { return baseType == typeid(void) ? nullptr : TypeRegistry::find(baseType); }

void TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
  auto& r = registry();
  TypeInfo* raw = info.get();
  // Checked before anything is stored, so a rejected duplicate leaves the registry unchanged.
  if (r.byName.count(raw->name)) throw std::logic_error("component type registered twice: " + raw->name);
  r.byName[raw->name] = raw;
  r.byType[raw->type] = raw;
  r.types.push_back(std::move(info));
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
  auto& r = registry();
  auto it = r.byName.find(std::string(name));
  return it != r.byName.end() ? it->second : nullptr;
}

const TypeInfo* TypeRegistry::find(std::type_index type) {
  auto& r = registry();
  auto it = r.byType.find(type);
  return it != r.byType.end() ? it->second : nullptr;
}

const TypeInfo& TypeRegistry::requireIndex(std::type_index type) {
  const TypeInfo* t = find(type);
  if (!t) throw std::logic_error(std::string("component type not registered: ") + type.name());
  return *t;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
  std::vector<const TypeInfo*> out;
  for (auto& t : registry().types) out.push_back(t.get());
  return out;
}

// Also returns false when the component has no type information. An exception from the operation
// itself reaches the caller.
bool TypeRegistry::call(Component& target, std::string_view operation, const Json& arg) {
  const TypeInfo* type = target.type();
  const OperationInfo* op = type ? type->operation(operation) : nullptr;
  if (!op) return false;
  op->call(target, arg);
  return true;
}

}  // namespace hs
