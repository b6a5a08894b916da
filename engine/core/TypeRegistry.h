#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace hs {

class Component;
class GameObject;
class Object;
using Json = nlohmann::json;

// Resolves object references of a data file once its whole tree exists.
class RefResolver {
public:
  virtual ~RefResolver() = default;
  // Calls `apply` with the object at `path` (or nullptr) after the tree is built.
  virtual void later(const std::string& path, std::function<void(GameObject*)> apply) = 0;
};

// Maps originals to their copies while an object tree is instantiated.
class CloneMap {
public:
  void add(const Object* original, Object* copy) { map_[original] = copy; }
  // The copy of `original` when it was part of the copied tree, else itself.
  Object* map(const Object* original) const;

private:
  std::map<const Object*, Object*> map_;
};

struct FieldInfo {
  std::string name;
  std::string (*typeName)() = nullptr;  // what `describe` calls the field's type
  std::function<Json(const Component&)> get;
  std::function<void(Component&, const Json&, RefResolver*)> set;
  std::function<void(const Component&, Component&, const CloneMap&)> copy;
};

struct OperationInfo {
  std::string name;
  std::string argument;  // the argument's type name; empty for none
  // Called with the binding's argument (null when there is none).
  std::function<void(Component&, const Json&)> call;
};

struct StaticInfo {
  std::string name;
  std::string (*typeName)() = nullptr;
  std::function<Json()> get;
  std::function<void(const Json&)> set;
};

// Everything the data loader, control bindings, delayed calls, tweens and the
// console know of a component type: its name, fields, operations and
// process-wide values.
struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::type_index baseType = typeid(void);  // resolved lazily: registration order is unknown
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<StaticInfo> statics;

  const FieldInfo* field(std::string_view fieldName) const;
  const OperationInfo* operation(std::string_view opName) const;
  const StaticInfo* staticValue(std::string_view valueName) const;
  bool isA(const TypeInfo& other) const;
  const TypeInfo* base() const;
};

class TypeRegistry {
public:
  static void add(std::unique_ptr<TypeInfo> info);
  static const TypeInfo* find(std::string_view name);
  static const TypeInfo* find(std::type_index type);
  template <class T>
  static const TypeInfo& require() {
    return requireIndex(typeid(T));
  }
  static const TypeInfo& requireIndex(std::type_index type);
  static std::vector<const TypeInfo*> all();

  // Calls a registered operation by name on a component of the type or a
  // subtype; false when there is no such operation.
  static bool call(Component& target, std::string_view operation, const Json& arg);
};

}  // namespace hs
